// Play or Pause and the playback options in the open score's top row, for a
// score that is read or can play, and the options' popup below their button.

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/playback/playback_options.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/top_bar.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::playback {
using app::AppState;
using base::Rect;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr const char* kOptionsButtonId = "score_play_menu";

// The open flag and the button's rectangle live in the context's memory under hashed ids. Both
// helpers return references, so an assignment through them is what the top bar and the popup share
// from frame to frame.
bool& options_open(Context& context) { return context.memory().data<bool>(ImHashStr(kPlaybackOptionsOpenId)); }
Rect& options_button(Context& context) { return context.memory().data<Rect>(ImHashStr(kOptionsButtonId)); }

bool playing(AppState& state) {
  auto& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  return slot.player && !core::score_player_is_stopped(*slot.player);
}

}  // namespace

bool playback_options_open(Context& context) { return options_open(context); }

// Draws the two buttons and keeps the popup's state in step with them. When the row has 60 or less
// room left, or there is neither a reading job nor a playable bar, the buttons go and the popup is
// closed with them, so it cannot hang below a button that is not there.
void playback_top_bar(AppState& state, Context& context, chrome::TopBarRow& at) {
  const auto& d = state.document;
  const bool reading = d.reading_job.has_value();
  // The key and the reading are tested first, so the search for a playable bar runs just for a
  // score that has both.
  const bool playable = d.reading_key && d.reading && playback::first_playable_bar_of_reading(state).has_value();
  if (at.room() > 60 && (reading || playable)) {
    const chrome::RailResponse options = chrome::top_bar_button(
        context, at, ui::IconKind::ChevronDown, kOptionsButtonId, "Playback options", "",
        "Whether the bars the reader could not verify play, the tempo, and a jump back to the beginning.",
        options_open(context));
    // The popup takes its place from this rectangle, so it is stored on each frame that draws the
    // button.
    options_button(context) = options.rect;
    if (options.clicked) options_open(context) = !options_open(context);
    // Taken once, before the button is drawn, so the icon, the id and the hint agree even though a
    // click below changes the state.
    const bool now_playing = playing(state);
    const chrome::RailResponse play = now_playing
                                          ? chrome::top_bar_button(context, at, ui::IconKind::Pause, "score_pause",
                                                                   "Pause", "", "Pause the score.")
                                          : chrome::top_bar_button(context, at, ui::IconKind::Play, "score_play",
                                                                   "Play", "", "Play the score from the page in view.",
                                                                   false, !reading);
    if (play.clicked) (void)playback::toggle_score(state);
  } else {
    options_open(context) = false;
  }
}

// Works on the state left by playback_top_bar: the open flag and the button's rectangle. Changes
// go through the playback functions and not straight into the config.
void playback_options_popup(AppState& state, Context& context) {
  if (!options_open(context)) return;
  context.request_repaint();
  auto& config = state.history.config;
  // The panel edits this copy. Comparing it with the config afterwards tells whether the user
  // changed it, so an untouched switch causes no call.
  bool doubtful = config.play_doubtful_bars;
  const std::uint16_t tempo = core::clamp_bpm(config.audition_bpm);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const PlaybackOptionsColors colors{ui::palette(PaletteRow::StrongText, theme),
                                     ui::palette(PaletteRow::BodyText, theme),
                                     ui::palette(PaletteRow::BodyText, theme)};
  const Rect button = options_button(context);
  // The left edge sits 200 to the left of the button's right edge, with a gap of 4 below it. A
  // button with right 500 and bottom 40 puts the popup at (300, 44).
  ImGui::SetNextWindowPos(ImVec2(button.right - 200, button.bottom + 4), ImGuiCond_Always);
  PlaybackOptionsResult result;
  Rect popup{};
  if (ImGui::Begin(kPlaybackOptionsPopupId, nullptr, chrome::kFloatingCardFlags | ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    result = options_panel(context, doubtful, tempo, colors);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    popup = {p.x, p.y, p.x + s.x, p.y + s.y};
    chrome::register_rect(context, kPlaybackOptionsPopupId, popup);
  }
  // ImGui wants End for each Begin, whatever Begin returned, so this stays outside the if.
  ImGui::End();
  if (doubtful != config.play_doubtful_bars) set_play_doubtful_bars(state, doubtful);
  if (result.tempo) playback::set_tempo(state, *result.tempo);
  if (result.jump_to_start) {
    (void)playback::jump_playback_to_start(state);
    options_open(context) = false;
    return;
  }
  // From here on a left press outside the popup closes it. The test comes after the panel has run,
  // so a press on one of its controls has been handled by then.
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left)) return;
  const ImVec2 m = ImGui::GetIO().MousePos;
  const toolkit::Point press{m.x, m.y};
  const Rect grown{popup.left - 2, popup.top - 2, popup.right + 2, popup.bottom + 2};
  // The popup counts as 2 larger on each side. A press on the options button is left out because
  // that button's own click already flips the flag, and closing here too would work against it.
  if (!ImGui::IsMousePosValid(&m) || (!grown.contains(press) && !button.contains(press))) options_open(context) = false;
}

}  // namespace tolvarine::client::playback
