/*
 * Shows the panel of one audio pin: its own clip, the takes recorded under it, their notes and the
 * button for a new take. Each frame pin_panel_input copies what is needed out of the app state,
 * audio_pin_panel draws from that copy and lists what was clicked, and apply_pin_panel_actions
 * carries the list out once the window has ended. Drawing therefore works on values that no click
 * can change halfway through. Texts being typed are kept with the open pin from frame to frame.
 */
#include "tolvarine/client/audio_notes/pin_panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <utility>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_windows.hpp"
#include "tolvarine/client/audio_notes/echo_takes.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using audio_notes::AudioItemRef;
using toolkit::Color;
using ui::PaletteRow;
namespace notes = platform::audio_notes;

constexpr Color kNewMark{210, 160, 92, 255};
// Counted in Unicode scalars, not in bytes, by keep_first_scalars.
constexpr std::size_t kNoteLimit = 140;
constexpr float kNoteFieldWidth = 240;

ui::ButtonStyle delete_style(core::AppTheme theme) {
  struct Row {
    Color fill, text, stroke;
  };
  static constexpr std::array<Row, ui::kThemeCount> rows{{
      {{20, 17, 16, 255}, {214, 106, 84, 255}, {46, 39, 33, 255}},       // DarkRosewood
      {{255, 255, 255, 255}, {192, 50, 34, 255}, {210, 210, 215, 255}},  // IvoryWhite
      {{250, 245, 237, 255}, {184, 46, 30, 255}, {216, 200, 176, 255}},  // SonataGold
      {{250, 245, 237, 255}, {184, 46, 30, 255}, {216, 200, 176, 255}},  // Spruce
      {{248, 251, 255, 255}, {204, 52, 52, 255}, {204, 218, 234, 255}},  // Nocturn
  }};
  // Rows are found by the theme's index, so they must stand in the order of ui::theme_index, and a
  // new theme needs a row of its own.
  const Row& r = rows[ui::theme_index(theme)];
  return {r.fill, r.text, r.stroke, 14, false};
}

// The first `limit` characters of `text`.
void keep_first_scalars(std::string& text, std::size_t limit) {
  // Steps over whole scalars so the cut cannot split a UTF-8 sequence: with a limit of 1, a text
  // of é and a loses the a and keeps both bytes of the é.
  std::size_t pos = 0;
  for (std::size_t n = 0; n < limit && pos < text.size(); ++n) (void)base::next_scalar(text, pos);
  if (pos < text.size()) text.resize(pos);
}

struct Palette {
  Color strong, muted, border;
};

// The pill of one clip and its title (and second line) beside it.
void play_row(toolkit::Context& context, const PinPanelInput& input, const AudioItemRef& item, std::string_view title,
              std::string_view second, const Palette& colours, std::vector<PinPanelAction>& actions) {
  // One player serves all rows, and now_playing says whose clip it holds. Without this test each
  // row would show Pause while any clip plays.
  const bool current = input.now_playing == item;
  if (play_pill(context, current && input.player && input.player->playing)) {
    // A click on the current row pauses or resumes it, and a click on another row starts that clip
    // in its place.
    if (current) actions.emplace_back(pin_panel::TogglePause{});
    else actions.emplace_back(pin_panel::Play{item});
  }
  ImGui::SameLine();
  ImGui::BeginGroup();
  (void)ui::text_label(context, title, 13, colours.strong);
  if (!second.empty()) (void)ui::text_label(context, second, 11.5f, colours.muted);
  ImGui::EndGroup();
}

void take_row(toolkit::Context& context, const PinPanelInput& input, const core::EchoTakeRow& row,
              TakeNoteDrafts& drafts, const Palette& colours, core::AppTheme theme,
              std::vector<PinPanelAction>& actions) {
  // The rows repeat the same widget names, so the take's key keeps their ImGui ids apart; without
  // it, buttons and note fields of different takes would clash.
  ImGui::PushID(row.key.c_str());
  play_row(context, input, {AudioItemRef::Kind::Take, row.key}, row.label, row.time_text, colours, actions);
  if (row.unheard_by_owner) {
    ImGui::SameLine();
    (void)ui::text_label(context, "New", 11, kNewMark);
  }
  if (row.may_manage_take) {
    ImGui::SameLine();
    if (ui::themed_text_button("Delete", delete_style(theme)).show(context).clicked)
      actions.emplace_back(pin_panel::DeleteTake{row.key});
  }
  if (row.may_manage_pin) {
    // The stored note fills a draft only when the draft is first made. Later frames find the entry
    // and leave it alone, so text being typed is not overwritten by the note in the document.
    auto [it, fresh] = drafts.try_emplace(row.key);
    if (fresh && row.note) it->second = *row.note;
    (void)ui::hinted_row(context, "take_note", kNoteFieldWidth, 30, it->second, 8, 13, "Teacher note, e.g. Better!",
                         colours.muted, ui::text_field_style(theme));
    // Cut right after the field is drawn, so neither the kept draft nor a saved note goes over
    // 140.
    keep_first_scalars(it->second, kNoteLimit);
    ImGui::SameLine();
    if (ui::themed_card(context, "Save note").clicked) actions.emplace_back(pin_panel::SaveNote{row.key, it->second});
  } else if (row.note) {
    (void)ui::text_label(context, "Teacher note: \u201C" + *row.note + "\u201D", 12, colours.strong);
  }
  ImGui::PopID();
}

}  // namespace

// Reads input alone and never the app state. Clicks are appended to actions, and of what it is
// given only the drafts are edited in place.
void audio_pin_panel(toolkit::Context& context, const PinPanelInput& input, TakeNoteDrafts& drafts,
                     std::vector<PinPanelAction>& actions) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Palette colours{ui::palette(PaletteRow::StrongText, theme), ui::palette(PaletteRow::MutedText, theme),
                        ui::palette(PaletteRow::Border, theme)};
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 6));
  (void)ui::text_label(context, "Audio pin", 15, colours.strong);
  std::string by = "By " + input.author;
  if (input.time_text) by += " \u00B7 " + *input.time_text;
  (void)ui::text_label(context, by, 12, colours.muted);
  divider(context, colours.border);
  play_row(context, input, {AudioItemRef::Kind::Pin, input.pin_id}, "Teacher Demo", "", colours, actions);
  for (const core::EchoTakeRow& row : input.takes) take_row(context, input, row, drafts, colours, theme, actions);
  if (input.player) {
    float fraction = input.player->fraction;
    if (seek_slider(fraction)) actions.emplace_back(pin_panel::Seek{fraction});
    (void)ui::text_label(context, input.player->position + " / " + input.player->length, 11.5f, colours.strong);
  }
  divider(context, colours.border);
  // Without the right to record, a reason is given only under another user's pin with three or
  // more takes; in other cases the button is simply absent.
  if (input.may_record) {
    // Chooses the button's wording and nothing else, since may_record has already settled whether
    // a take is allowed.
    const bool has_own = std::any_of(input.takes.begin(), input.takes.end(),
                                     [&](const core::EchoTakeRow& r) { return r.take.author == input.user; });
    if (ui::large_glow_pill(context, has_own ? "+ Record Another Take" : "Record My Take").clicked)
      actions.emplace_back(pin_panel::RecordTake{});
  } else if (input.others_pin && input.takes.size() > 2) {
    (void)ui::text_label(context, "This pin holds three takes. Delete one of yours to record again.", 11.5f,
                         colours.muted);
  }
  if (ui::themed_secondary_button(context, "Close").clicked) actions.emplace_back(pin_panel::Close{});
  ImGui::PopStyleVar();
}

// An empty result means that the pin cannot be read, which audio_pin_window takes as the signal to
// close the panel.
std::optional<PinPanelInput> pin_panel_input(app::AppState& state, const std::string& pin_id) {
  const audio_notes::PinPanelRows& rows = audio_notes::pin_panel_rows(state, pin_id,
                                                                      audio_notes::local_utc_offset_minutes());
  if (!rows.author) return std::nullopt;
  PinPanelInput in;
  in.pin_id = pin_id;
  in.author = *rows.author;
  in.time_text = rows.time_text;
  // Copied, because rows refers to the cache, which an action such as Close resets.
  in.takes = rows.takes;
  in.may_record = audio_notes::can_record_take(state, *rows.author, in.takes);
  in.user = rows.user;
  in.others_pin = audio_notes::is_others_pin(state, *rows.author);
  auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  in.now_playing = a.now_playing;
  if (a.player) in.player = player_info(*a.player);
  return in;
}

// Carries out the actions in the order they were clicked. The result is true when one of them
// changed the document, so pausing, seeking and starting a recording do not count, while playing
// counts if it marked a take as heard.
bool apply_pin_panel_actions(app::AppState& state, const std::vector<PinPanelAction>& actions) {
  bool changed = false;
  auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  for (const PinPanelAction& action : actions) {
    if (const auto* play = std::get_if<pin_panel::Play>(&action)) {
      changed |= audio_notes::play_audio_item(state, play->item);
    } else if (std::holds_alternative<pin_panel::RecordTake>(action)) {
      // Asked again here because a Close earlier in the same list may already have cleared
      // open_pin.
      if (a.open_pin) (void)audio_notes::start_take_recording(state, a.open_pin->pin_id);
    } else if (const auto* del = std::get_if<pin_panel::DeleteTake>(&action)) {
      changed |= audio_notes::delete_echo_take(state, del->key);
    } else if (const auto* save = std::get_if<pin_panel::SaveNote>(&action)) {
      // Saving a note also marks the take as heard, even if its clip was not played.
      changed |= audio_notes::set_take_note(state, save->key, save->text, audio_notes::HeardMark::Heard);
    } else if (std::holds_alternative<pin_panel::TogglePause>(action)) {
      if (a.player) notes::audio_player_toggle_pause(*a.player);
    } else if (const auto* seek = std::get_if<pin_panel::Seek>(&action)) {
      if (a.player) notes::seek_audio_player(*a.player, seek->fraction);
    } else if (std::holds_alternative<pin_panel::Close>(action)) {
      // Closing the panel drops the player and the name of its clip, unlike the cross of the
      // player window, which keeps the name. The kept rows go as well, as no panel needs them.
      a.open_pin.reset();
      a.pin_rows.reset();
      a.player.reset();
      a.now_playing.reset();
    }
  }
  return changed;
}

void audio_pin_window(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  if (!a.open_pin) a.pin_rows.reset();
  // During a recording the panel is hidden but open_pin stays set, so the panel and its drafts
  // come back when the recorder is gone.
  if (!a.open_pin || a.recorder) return;
  std::optional<PinPanelInput> input = pin_panel_input(state, a.open_pin->pin_id);
  if (!input) {
    // The pin can vanish while its panel is open. The player is left alone, and with open_pin
    // empty audio_player_window shows it instead.
    a.open_pin.reset();
    a.pin_rows.reset();
    return;
  }
  // The seek slider follows what plays.
  if (a.player) context.request_repaint();
  // The panel edits a copy of the drafts, which is put back before the actions run, because Close
  // empties open_pin and writing through it afterwards would be undefined.
  TakeNoteDrafts drafts = a.open_pin->drafts;
  std::vector<PinPanelAction> actions;
  if (begin_audio_window(context, kAudioPinWindowId, 360)) audio_pin_panel(context, *input, drafts, actions);
  // Needed even when the window did not open, so it stands outside the condition above.
  frame::end_modal();
  a.open_pin->drafts = std::move(drafts);
  // The room hears of a change at the frame's end, from the document itself.
  (void)apply_pin_panel_actions(state, actions);
}

}  // namespace tolvarine::client::audio_notes
