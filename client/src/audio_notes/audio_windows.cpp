/*
 * Draws the recording dialog and the small player window, and ends a recording however it is
 * closed: by button, by Escape or by reaching the limit. The dialog's body only reports a choice;
 * saving or cancelling comes after the modal has ended. Both then split on take_recording_pin: a
 * take goes back to its pin's panel, while a new pin also has its press on the page finished. The
 * player window stays away while a recorder exists or a pin's panel is open, so that one place at
 * a time controls the player.
 */
#include "tolvarine/client/audio_notes/audio_windows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/echo_takes.hpp"
#include "tolvarine/client/audio_notes/pieces.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using core::Tool;
using ui::PaletteRow;
namespace notes = platform::audio_notes;

constexpr std::size_t kStripLevels = 120;
constexpr float kStripWidth = 300, kStripHeight = 80;
// From here on the clock and the strip turn red: the limit is near.
constexpr float kLimitNearSecs = 25;

// The live level strip: one 2-point line a level around the middle.
void level_strip(toolkit::Context& context, const std::vector<float>& levels, toolkit::Color fill,
                 toolkit::Color border, toolkit::Color line) {
  const ui::Response r = ui::add_widget("##level_strip", {kStripWidth, kStripHeight}, ui::Sense::Hover);
  // Returns only after the widget is added, so the layout keeps the strip's room when there is
  // nothing to paint.
  if (!r.visible || !ui::painter_visible()) return;
  context.paint({toolkit::RectShape{r.rect, {12, 12, 12, 12}, fill, {1, border}}});
  // With 120 levels the lines stand 300 / 120 = 2.5 points apart. The floor of 1 keeps an empty
  // list from dividing by zero.
  const float step = kStripWidth / static_cast<float>(std::max<std::size_t>(levels.size(), 1));
  const float mid = (r.rect.top + r.rect.bottom) / 2;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Half the line's height: a level of 0.5 gives 0.5 * 80 / 2 = 20 points up and down. Louder
    // than 1 is clamped to stay inside the strip, and silence keeps 1 point so the middle line
    // still shows.
    const float h = std::max(std::clamp(levels[i], 0.0f, 1.0f) * kStripHeight / 2, 1.0f);
    const float x = r.rect.left + step * static_cast<float>(i);
    context.paint({toolkit::LineShape{{x, mid - h}, {x, mid + h}, {2, line}}});
  }
}

enum class RecordingChoice : std::uint8_t { None, Cancel, Save };

// Draws the dialog and returns the click without acting on it. It dereferences the recorder, so
// the caller must know that one exists, and the recorder must outlive the call.
RecordingChoice recording_body(app::AppState& state, toolkit::Context& context, core::AppTheme theme,
                               const std::string& title, bool take) {
  notes::AudioRecorder& r = *app::record_of<audio_notes::AudioNotesRecord>(state).recorder;
  const auto colour = [theme](PaletteRow row) { return ui::palette(row, theme); };
  RecordingChoice choice = RecordingChoice::None;
  if (window_header(context, title, 18, colour(PaletteRow::StrongText))) choice = RecordingChoice::Cancel;
  divider(context, colour(PaletteRow::Border));
  // With neither a device stream nor a synthetic start there is nothing to save, so the body stops
  // here and offers Close alone, which counts as a cancel.
  if (!r.stream && !r.synthetic_started_at) {
    (void)ui::text_label(context, "\u26A0\uFE0F No input audio device found.", 13, colour(PaletteRow::Red));
    (void)ui::text_label(context,
                         "Please check your system audio settings and ensure a\nmicrophone is connected and enabled.",
                         12, colour(PaletteRow::MutedText));
    ui::space(10);
    if (ui::themed_secondary_button(context, "Close").clicked) choice = RecordingChoice::Cancel;
    return choice;
  }
  if (r.device_name)
    (void)ui::text_label(context, "Recording from: " + *r.device_name, 12, colour(PaletteRow::MutedText));
  const float secs = audio_notes::audio_note_recording_secs(state);
  const bool near_limit = secs >= kLimitNearSecs;
  (void)ui::text_label(context, "\u23F1 " + core::recording_time_label(secs), 14,
                       colour(near_limit ? PaletteRow::Red : PaletteRow::StrongText));
  ui::space(8);
  level_strip(context, notes::recording_level_bars(r, kStripLevels), colour(PaletteRow::DeepPanel),
              colour(PaletteRow::Border), colour(near_limit ? PaletteRow::Red : PaletteRow::Accent));
  // The first two seconds pass without a warning, so a short pause before speaking does not raise
  // it.
  if (secs > 2 && !notes::recording_has_signal(r)) {
    ui::space(8);
    (void)ui::text_label(context, "\u26A0\uFE0F No audio signal detected.", 13, colour(PaletteRow::Red));
    (void)ui::text_label(
        context,
        "Check that your microphone is not muted and that\nthe correct input device is selected in system settings.",
        12, colour(PaletteRow::MutedText));
  }
  ui::space(15);
  const bool cancel = ui::themed_secondary_button(context, "Cancel and stop").clicked;
  ImGui::SameLine(0, 8);
  const bool save =
      ui::large_glow_pill(context, take ? "\u23F9\uFE0F Stop & Save Take" : "\u23F9\uFE0F Stop & Save Pin").clicked;
  // A cancel, from this button or from the header's cross, wins over a save reported in the same
  // frame.
  if (cancel) choice = RecordingChoice::Cancel;
  else if (save && choice == RecordingChoice::None) choice = RecordingChoice::Save;
  return choice;
}

// The pin's recording ends: its pending place goes and the audio tool's
// press on the page with it; the mover is chosen when the magic pen had not
// lent the tool.
void end_pin_press(app::AppState& state) {
  app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin.reset();
  if (!records::finish_canvas_press(state, core::tool_byte(Tool::Audio), std::nullopt))
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(Tool::Mover);
}

}  // namespace

// The result is dropped on both paths: a failed capture has already set the status text, and for a
// pin the press on the page must end whether or not a note was stored.
void save_recording(app::AppState& state) {
  if (app::record_of<audio_notes::AudioNotesRecord>(state).take_recording_pin) {
    (void)audio_notes::finish_take_recording(state);
    return;
  }
  (void)audio_notes::finish_audio_note_recording(state);
  end_pin_press(state);
}

void cancel_recording(app::AppState& state) {
  auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  if (!a.recorder) return;
  // Read before the cancel, which clears take_recording_pin and with it the sign of which kind of
  // recording this was.
  const bool take = a.take_recording_pin.has_value();
  audio_notes::cancel_audio_note_recording(state);
  a.take_recording_pin.reset();
  if (!take) end_pin_press(state);
}

bool audio_recording_open(const app::AppState& state) {
  return app::record_of<audio_notes::AudioNotesRecord>(state).recorder != nullptr;
}

// Meant to run every frame, since the recording limit is enforced here and not by a timer. The
// limit is tested before Escape, so a recording that has run its full time is saved even if the
// key goes down in that frame.
void audio_recording_window(app::AppState& state, toolkit::Context& context) {
  const auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  if (!a.recorder) return;
  // A recording that hears nothing waits for the user's choice.
  const bool hears = a.recorder->stream || a.recorder->synthetic_started_at;
  if (hears && audio_notes::audio_note_recording_secs(state) >= audio_notes::kAudioNoteLimitSecs)
    return save_recording(state);
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return cancel_recording(state);
  // The clock and the levels change without any input, so each frame has to ask for the next one.
  context.request_repaint();
  frame::show_shield(context, std::string(kAudioRecordingWindowId) + "_shield");
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool take = a.take_recording_pin.has_value();
  const std::string title = take ? "\U0001F50A Recording Your Take" : "\U0001F50A Recording Audio";
  RecordingChoice choice = RecordingChoice::None;
  if (frame::begin_modal(context, kAudioRecordingWindowId, theme, 360))
    choice = recording_body(state, context, theme, title, take);
  // Runs even when begin_modal returned false, so it must stay outside the condition.
  frame::end_modal();
  // The body works through a reference to the recorder, which both calls give up, so they wait
  // until it has returned and the modal is closed.
  if (choice == RecordingChoice::Cancel) cancel_recording(state);
  else if (choice == RecordingChoice::Save) save_recording(state);
}

void audio_player_window(app::AppState& state, toolkit::Context& context) {
  auto& audio_notes = app::record_of<audio_notes::AudioNotesRecord>(state);
  // This raw pointer is used throughout the window, so the player it points to is reset only at
  // the very end, after the last use.
  notes::AudioNotePlayer* player = audio_notes.player.get();
  // The pin's panel drives the player while it is open.
  if (!player || audio_notes.recorder || audio_notes.open_pin) return;
  context.request_repaint();
  const core::AppTheme theme = ui::effective_app_theme(context);
  bool close = false;
  if (begin_audio_window(context, kAudioPlayerWindowId, 260)) {
    (void)ui::text_label(context, "\U0001F50A Playing audio by " + player->clip_key, 13,
                         ui::palette(PaletteRow::StrongText, theme));
    ui::space(2);
    // Taken once before the controls are drawn, so the effect of a seek, a pause or a stop shows
    // in these values from the next frame on.
    const PlayerInfo info = player_info(*player);
    float fraction = info.fraction;
    if (seek_slider(fraction)) notes::seek_audio_player(*player, fraction);
    (void)ui::text_label(context, info.position + " / " + info.length, 12, ui::palette(PaletteRow::BodyText, theme));
    ui::space(2);
    if (play_pill(context, info.playing)) notes::audio_player_toggle_pause(*player);
    ImGui::SameLine();
    const ui::Response stop = ui::themed_card(context, "\u23F9");
    (void)ui::hover_text(context, stop, "Stop");
    // Stop leaves the player and its window in place, so the clip can be started again from here;
    // the cross is what drops the player.
    if (stop.clicked) notes::audio_player_stop(*player);
    ImGui::SameLine();
    const ui::Response cross = ui::themed_card(context, "\u2716");
    (void)ui::hover_text(context, cross, "Close");
    if (cross.clicked) close = true;
    if (info.finished) {
      ImGui::SameLine();
      (void)ui::text_label(context, "\u2705 Finished", 11, ui::palette(PaletteRow::BodyText, theme));
    }
  }
  frame::end_modal();
  if (close) {
    // What played stays named: the pin's panel shows it when it opens again.
    audio_notes.player.reset();
  }
}

}  // namespace tolvarine::client::audio_notes
