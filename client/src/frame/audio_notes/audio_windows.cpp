/*
 * Draws the window of a running audio recording and the one of the audio player, and ends
 * recordings. Both windows work from AudioNotesRecord: a non-null recorder means a recording is
 * open, and it also keeps the player window hidden. The time limit, Escape and the two buttons of
 * the recording window lead to end_audio_note_recording, which keeps or drops the sound and, for a
 * recording that is not a take, moves on from the audio tool. Requests that end a recording or
 * close the player from a button are carried out after the window has been ended.
 */
#include "tolvarine/client/frame/audio_notes/audio_windows.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/app/audio_notes/audio_notes.hpp"
#include "tolvarine/client/app/audio_notes/echo_takes.hpp"
#include "tolvarine/client/app/audio_notes/record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/magic_pen/dial_press.hpp"
#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"

namespace tolvarine::client::frame {
namespace {

using core::Tool;
using ui::PaletteRow;
namespace notes = platform::audio_notes;

constexpr std::size_t kMeterBars = 120;
constexpr float kMeterHeight = 40;

// The minimum width of 0 leaves the width to the label, while the height is at least 28.
bool button(toolkit::Context& context, std::string_view label, core::AppTheme theme) {
  ui::ButtonStyle style = ui::small_button_style(theme);
  style.font_size = 12;
  ui::TextButton b = screens::themed_text_button(label, style);
  b.min_size = {0, 28};
  return b.show(context).clicked;
}

// The level meter: one bar a level, from the middle line up and down.
void level_meter(toolkit::Context& context, const std::vector<float>& bars, toolkit::Color colour) {
  const float width = std::max(ImGui::GetContentRegionAvail().x, 120.0f);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(width, kMeterHeight));
  // A region 360 wide with 120 bars gives a step of 3: each bar is 2 wide with a gap of 1. An
  // empty list paints nothing, but the space is still reserved.
  const float step = width / static_cast<float>(bars.size());
  const float mid = at.y + kMeterHeight / 2;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const float h = std::max(std::clamp(std::abs(bars[i]), 0.0f, 1.0f) * kMeterHeight / 2, 0.5f);
    const float x = at.x + step * static_cast<float>(i);
    context.paint({toolkit::RectShape{{x, mid - h, x + std::max(step - 1, 1.0f), mid + h}, {}, colour, {}}});
  }
}

// The recording window's body; what it asks for: 1 keep, 2 drop.
int recording_body(app::AppState& state, toolkit::Context& context, core::AppTheme theme) {
  // The recorder must exist, as it is dereferenced at once; audio_recording_window checks this
  // before calling.
  notes::AudioRecorder& r = *app::record_of<app::AudioNotesRecord>(state).recorder;
  const auto colour = [theme](PaletteRow row) { return ui::palette(row, theme); };
  // A take is an ordinary recording with a pin set in the record; in this window it changes only
  // the heading.
  const bool take = app::record_of<app::AudioNotesRecord>(state).take_recording_pin.has_value();
  (void)ui::text_label(context, take ? "\U0001F50A Recording Your Take" : "\U0001F50A Recording Audio", 16,
                       colour(PaletteRow::StrongText));
  const float secs = app::audio_note_recording_secs(state);
  (void)ui::text_label(context, app::audio_time_text(secs) + " / " + app::audio_time_text(app::kAudioNoteLimitSecs), 13,
                       colour(PaletteRow::BodyText));
  if (r.device_name)
    (void)ui::text_label(context, "Recording from: " + *r.device_name, 12, colour(PaletteRow::MutedText));
  // With neither a stream nor a synthetic start there are no levels to show, so a warning stands
  // in for the meter. The buttons below remain.
  if (!r.stream && !r.synthetic_started_at) {
    (void)ui::text_label(context, "\u26A0\uFE0F No microphone could be opened. Check your system sound settings.", 12,
                         colour(PaletteRow::Red), 312);
  } else {
    level_meter(context, notes::recording_level_bars(r, kMeterBars), colour(PaletteRow::Accent));
    // The first two seconds pass without this warning, because a recording that has just begun may
    // not have picked up a sound yet.
    if (secs > 2 && !notes::recording_has_signal(r))
      (void)ui::text_label(context, "\u26A0\uFE0F No sound is reaching the microphone.", 12, colour(PaletteRow::Red),
                           312);
  }
  ImGui::Dummy(ImVec2(0, 6));
  int asked = 0;
  if (button(context, "\u25A0 Stop and Keep", theme)) asked = 1;
  ImGui::SameLine(0, 8);
  if (button(context, "Discard", theme)) asked = 2;
  return asked;
}

ModalFrameStyle player_frame_style(core::AppTheme theme) {
  // Changes a copy of the common frame style, so other windows keep theirs. The shadow's alpha is
  // 120 in the dark rosewood theme and 40 in the others.
  ModalFrameStyle style = modal_frame_style(theme);
  style.shadow_blur = 16;
  style.shadow = {0, 0, 0, static_cast<std::uint8_t>(theme == core::AppTheme::DarkRosewood ? 120 : 40)};
  return style;
}

}  // namespace

// Ends the recording in one of two ways: a take returns early, before the tool change at the end.
void end_audio_note_recording(app::AppState& state, bool keep) {
  // A take answers a pin from its panel and leaves the tools as they were.
  if (app::record_of<app::AudioNotesRecord>(state).take_recording_pin) {
    if (keep) (void)app::finish_take_recording(state);
    else app::cancel_audio_note_recording(state);
    return;
  }
  // The result of finishing is ignored on purpose: the tool moves on whether or not a note came of
  // it.
  if (keep) (void)app::finish_audio_note_recording(state);
  else app::cancel_audio_note_recording(state);
  // If finish_canvas_press reports that it did not deal with the tool, the Mover tool is made
  // active here.
  if (!tools::finish_canvas_press(state, core::tool_byte(Tool::Audio), std::nullopt))
    app::record_of<tools::ToolState>(state).active_tool = core::tool_byte(Tool::Mover);
}

bool audio_recording_open(const app::AppState& state) {
  return app::record_of<app::AudioNotesRecord>(state).recorder != nullptr;
}

void audio_recording_window(app::AppState& state, toolkit::Context& context) {
  // This pointer is used only in the checks that follow; the body looks the recorder up again.
  const notes::AudioRecorder* recorder = app::record_of<app::AudioNotesRecord>(state).recorder.get();
  if (!recorder) return;
  // A recording that hears nothing waits for the user's choice.
  const bool hears = recorder->stream || recorder->synthetic_started_at;
  // Reaching the limit keeps the recording. This comes before the Escape test, so pressing Escape
  // in that very frame does not drop it.
  if (hears && app::audio_note_recording_secs(state) >= app::kAudioNoteLimitSecs)
    return end_audio_note_recording(state, true);
  // Escape means discard here, the same as the Discard button.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return end_audio_note_recording(state, false);
  // Asks for another frame each time, so that the clock, the meter and the limit check go on
  // without user input.
  context.request_repaint();
  show_shield(context, std::string(kAudioRecordingWindowId) + "_shield");
  const core::AppTheme theme = ui::effective_app_theme(context);
  int asked = 0;
  if (begin_modal(context, kAudioRecordingWindowId, theme, 360)) asked = recording_body(state, context, theme);
  end_modal();
  // Acted on after end_modal, when the body has finished reading the recorder. A zero means
  // neither button was clicked.
  if (asked != 0) end_audio_note_recording(state, asked == 1);
}

void audio_player_window(app::AppState& state, toolkit::Context& context) {
  auto& audio_notes = app::record_of<app::AudioNotesRecord>(state);
  notes::AudioNotePlayer* player = audio_notes.player.get();
  // A recording in progress hides the player window but does not close the player.
  if (!player || audio_notes.recorder) return;
  context.request_repaint();
  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto colour = [theme](PaletteRow row) { return ui::palette(row, theme); };
  const base::Rect screen = context.input().screen;
  // Closing waits until the window is ended, since the time text and the slider still use the
  // player after the Close button.
  bool close = false;
  // The anchor is the middle of the screen's width, 50 above its bottom: a screen of 1200 by 800
  // gives (600, 750).
  if (begin_framed_window(kAudioPlayerWindowId, player_frame_style(theme),
                          {(screen.left + screen.right) / 2, screen.bottom - 50}, {0.5f, 1.0f}, true, 260)) {
    // Above the board and the chrome's cards, below an open menu.
    if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
      ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    (void)ui::text_label(context, "\U0001F50A Playing audio by " + player->clip_key, 13,
                         colour(PaletteRow::StrongText));
    const bool finished = notes::audio_player_is_finished(*player);
    // A clip that has run out counts as not playing, so the button then reads Play even if the
    // player is not paused.
    const bool playing = !notes::audio_player_is_paused(*player) && !finished;
    if (button(context, playing ? "Pause" : "Play", theme)) notes::audio_player_toggle_pause(*player);
    ImGui::SameLine(0, 8);
    if (button(context, "Stop", theme)) notes::audio_player_stop(*player);
    ImGui::SameLine(0, 8);
    if (button(context, "Close", theme)) close = true;
    (void)ui::text_label(context,
                         app::audio_time_text(notes::audio_player_position_secs(*player)) + " / " +
                             app::audio_time_text(notes::audio_player_length_secs(*player)),
                         12, colour(PaletteRow::MutedText));
    // Read again in each frame, so the slider follows the playback. SliderFloat returns true only
    // when the user moves it, and only then is the player sent to the new fraction from 0 to 1.
    float progress = notes::audio_player_progress(*player);
    ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 120.0f));
    if (ImGui::SliderFloat("##audio_seek", &progress, 0.0f, 1.0f, "")) notes::seek_audio_player(*player, progress);
  }
  end_modal();
  if (close) app::close_audio_player(state);
}

}  // namespace tolvarine::client::frame
