/*
 * Draws the pill at the board's lower right corner and the notice about the room's annotations at
 * the top. The pill has two faces: a local score gets a padlock and a share button, while an open
 * room gets mute buttons for the owner's sounds and the presenting controls. room_pill_flags
 * decides which room controls apply, and show_room_pill combines them with the toolbar and
 * fullscreen state to choose a face or draw nothing. Clicks change the shared application state at
 * once, and muting the audition is also sent to the room when a command channel is there.
 */
#include "tolvarine/client/rooms/room_pill.hpp"

#include <imgui.h>

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/room_audition.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/room_sharing.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;

namespace {

// Both halves are needed: the document must be a room and the link must have joined it.
bool in_open_room(const AppState& state) {
  return app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined();
}

// Gives null without a command channel or outside a joined room, so callers must test the result
// before sending.
core::RoomCommands* room_commands(AppState& state) {
  auto& c = app::record_of<room_link::RoomsState>(state).connection.commands;
  return c && in_open_room(state) ? &c : nullptr;
}

const std::string& room_code(const AppState& state) {
  return app::record_of<room_link::RoomsState>(state).live.link.room_code;
}

// A plain button of the pill, in the theme's small dialog style.
bool pill_button(Context& context, const char* label, const char* hover) {
  ui::TextButton b{label, ui::small_button_style(ui::effective_app_theme(context)), 13, {}};
  const ui::Response r = b.show(context);
  if (hover) (void)ui::hover_text(context, r, hover);
  return r.clicked;
}

}  // namespace

// Works out the room controls from current state without drawing. A host with no active presenter,
// or with someone else presenting, may present; once the host is the presenter, presenting is set
// instead. A guest can be presenting but does not get may_present.
RoomPillFlags room_pill_flags(AppState& state) {
  RoomPillFlags f;
  const bool room = in_open_room(state);
  const bool hosting = room && state.document.room_host;
  const std::string& me = state.history.config.username;
  const core::RoomMetronomeState& shared = app::record_of<metronome::MetronomeRuntime>(state).room.state;
  // The host is left out here because this flag stands for muting the owner's metronome as a
  // listener.
  f.owner_metronome = !hosting && core::room_metronome_mutable(shared, me);
  const auto& audition = app::record_of<room_link::RoomsState>(state).audition;
  // A running audition is not enough: the slot must also be of the Player kind.
  f.owner_audition = audition && audition->running &&
                     app::record_of<room_link::RoomsState>(state).audition_slot.kind ==
                         core::RoomAuditionSlot::Kind::Player;
  // Asked only in an open room, so outside one both presenter flags stay false.
  const std::optional<std::string> presenter = room ? active_presenter(state) : std::nullopt;
  f.presenting = presenter && *presenter == me;
  f.may_present = hosting && (!presenter || *presenter != me);
  return f;
}

void set_audition_muted(AppState& state, bool muted) {
  // The local mute comes first and does not depend on the connection; the message is sent only if
  // a channel exists.
  audition::mute_room_audition(state, muted);
  if (auto* commands = room_commands(state))
    commands->send(core::msg::AuditionMute{room_code(state), state.history.config.username, muted});
}

void audition_mute_toggle(AppState& state, Context& context) {
  // The label names what a click will do, so it is the opposite of the current state, and the
  // click passes that opposite on.
  const bool muted = app::record_of<room_link::RoomsState>(state).audition_muted;
  if (pill_button(context, muted ? kUnmuteAudition : kMuteAudition,
                  "The room owner's audition. Muting is yours alone: the dial and note names carry on."))
    set_audition_muted(state, !muted);
}

void metronome_mute_toggle(AppState& state, Context& context) {
  if (pill_button(context,
                  app::record_of<metronome::MetronomeRuntime>(state).room.muted ? kUnmuteMetronome : kMuteMetronome,
                  "The room owner's metronome. Muting it is yours alone."))
    metronome::toggle_mute(state);
}

void open_room_panel(AppState& state) { open_share_panel(state); }

void show_room_pill(AppState& state, Context& context, toolkit::Rect board) {
  const auto& d = state.document;
  // A local document without its PDF bytes does not count, so it gets no share button.
  const bool local = app::is_local(d) && d.pdf_bytes.has_value();
  if (!local && !in_open_room(state)) return;
  const RoomPillFlags f = room_pill_flags(state);
  const bool controls_off = !app::record_of<records::ToolbarState>(state).show_bottom_bar || state.shell.fullscreen;
  // With the controls off, only the owner's mute buttons can keep the pill on screen. A listener
  // in fullscreen with the owner's metronome going still gets its mute button, while a local score
  // with no such sound gets nothing. With them on, a local score shows its pill regardless of the
  // flags, and a room needs at least one flag.
  if (controls_off ? !(f.owner_metronome || f.owner_audition)
                   : !local && !(f.owner_metronome || f.may_present || f.presenting || f.owner_audition))
    return;
  // The pivot of 1, 1 pins the window's lower right corner 12 points inside the board, so the pill
  // grows up and to the left as controls are added.
  ImGui::SetNextWindowPos(ImVec2(board.right - 12, board.bottom - 12), ImGuiCond_Always, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(controls_off || !local ? 2 : 6, 2));
  if (ImGui::Begin("room_pill", nullptr, chrome::kFloatingCardFlags)) {
    if (!controls_off && local) {
      const core::AppTheme theme = ui::effective_app_theme(context);
      const toolkit::Color colour = ui::palette(ui::PaletteRow::BodyText, theme);
      // A 4-point lead, then the padlock centred in its 14 × 30 cell.
      ImGui::Dummy(ImVec2(4, 0));
      ImGui::SameLine();
      const ImVec2 cell = ImGui::GetCursorScreenPos();
      ImGui::Dummy(ImVec2(14, 30));
      ui::paint_lock_icon(context, {cell.x, cell.y + 8, cell.x + 14, cell.y + 22}, colour);
      ImGui::SameLine();
      (void)ui::hover_text(context, ui::text_label(context, "Local", 12.5f, colour),
                           "This score is on this computer only. Nobody else can see it.");
      ImGui::SameLine();
      const chrome::RailButton share{{"", ui::IconKind::Share},
                                     "share",
                                     "Share room",
                                     "",
                                     "Open this score to others in a live room.",
                                     30,
                                     false,
                                     true};
      if (chrome::rail_icon_button(context, share).clicked) open_room_panel(state);
      ImGui::SameLine();
      ImGui::Dummy(ImVec2(2, 0));
    } else {
      bool first = true;
      // Puts SameLine before each control except the first, so whichever controls are present
      // share one line with no stray gap in front.
      const auto next = [&] {
        if (!first) ImGui::SameLine();
        first = false;
      };
      if (f.owner_metronome) next(), metronome_mute_toggle(state, context);
      if (f.owner_audition) next(), audition_mute_toggle(state, context);
      if (!controls_off) {
        if (f.presenting) {
          next();
          if (ui::themed_card(context, "Stop Presenting").clicked) stop_presenting(state);
        } else if (f.may_present) {
          next();
          // The room is checked again at the click, because the flags were worked out before the
          // other buttons were drawn and handled.
          if (ui::small_glow_pill(context, "Start Presenting").clicked && in_open_room(state)) {
            const std::string& me = state.history.config.username;
            set_active_presenter(state, me, me);
          }
        }
      }
    }
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    chrome::register_rect(context, "room_pill", {p.x, p.y, p.x + s.x, p.y + s.y});
    // With the controls off, the mute buttons do not follow the chrome's fade and keep their full
    // strength.
    if (!controls_off) ui::fade_window_drawing(chrome::chrome_fade(context));
  }
  ImGui::End();
  ImGui::PopStyleVar();
}

bool annotations_downloading(const AppState& state) {
  return in_open_room(state) && app::record_of<room_link::RoomsState>(state).live.awaiting_room_markups;
}

// Shows one of three notices: amber while the room's annotations are awaited, an overdue card if
// that takes too long, and green for a while after they have been adopted.
void annotation_pill_stage(AppState& state, Context& context) {
  const frame::CardArea area{
      "annotation_sync_pill", frame::CardAnchor::TopCenter, {0, 56}, frame::CardOrder::Foreground};
  // Returns while a download is awaited, even if an earlier adoption time is still stored, so the
  // green notice cannot appear over a new wait.
  if (annotations_downloading(state)) {
    // A click on the overdue card asks for the annotations again.
    if (!core::room_markups_overdue(app::record_of<room_link::RoomsState>(state).live, context.input().time))
      frame::show_annotation_sync_pill(context, area, 1.0f, frame::kStatusAmber, true);
    else if (frame::show_annotation_overdue_pill(context, area)) retry_room_markups(state, context);
    return;
  }
  const auto& done = app::record_of<room_link::RoomsState>(state).live.markups_adopted_at;
  if (!done || !in_open_room(state)) return;
  const double since = context.input().time - *done;
  // No opacity means the green notice has had its time. Until then each frame asks for the next,
  // so the fade moves on without any input, and the repaints stop with it.
  const std::optional<float> opacity = frame::annotation_pill_opacity(since);
  if (!opacity) return;
  frame::show_annotation_sync_pill(context, area, *opacity, frame::kStatusGreen, false);
  context.request_repaint();
}

}  // namespace tolvarine::client::rooms
