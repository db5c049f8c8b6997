/*
 * Adds voice notes to the registry: their windows, the tap on a pin, the recording tool's press on
 * the page and the Play button of the selected note's settings row. The handlers meet in the
 * AudioNotesRecord of the app state, where a tap sets the open pin and a press looks for a running
 * recorder. Sound starts from two places: a pin by its item id, the settings row by the bytes of
 * the stored record.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/audio_windows.hpp"
#include "tolvarine/client/audio_notes/pin_panel.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::audio_notes {

void register_audio_notes(registry::Registry& r) {
  r.window({"audio recording", audio_notes::audio_recording_window, audio_notes::audio_recording_open});
  // The open pin's panel and the player are tool windows: the board and the
  // tools stay in use.
  r.window({"audio pin", audio_notes::audio_pin_window});
  r.window({"audio player", audio_notes::audio_player_window});
  // A tap on a voice note's pin plays it and opens its panel, with no
  // drafts yet.
  r.item_tap(static_cast<std::uint8_t>(core::MarkupVariant::Audio),
             [](app::AppState& state, const tools::CanvasContext& canvas, base::Point p, const core::MarkupKind& item) {
               // The pin opens only when playing reports success; otherwise open_pin keeps its old
               // value. The position is the tap in page pixels moved by the page's corner: corner
               // 100 and tap 40 give 140.
               if (audio_notes::play_audio_note(state, item.id))
                 app::record_of<audio_notes::AudioNotesRecord>(state).open_pin = audio_notes::OpenAudioPin{
                     item.id,
                     {canvas.full_page_rect.left + canvas.page_pixels(p).x,
                      canvas.full_page_rect.top + canvas.page_pixels(p).y},
                     {}};
             });
  r.page_input(tools::kVoiceNoteRecordingInput,
               [](app::AppState& state, toolkit::Context&, const tools::CanvasContext& canvas) {
                 const auto press = canvas.press_point();
                 // A press while a recorder exists is ignored, so one recording cannot start over
                 // another.
                 if (!press || app::record_of<audio_notes::AudioNotesRecord>(state).recorder) return false;
                 (void)audio_notes::start_audio_note_recording(state, canvas.page_index, canvas.normalised(*press));
                 return false;
               });
  // The selected voice note's Play button.
  r.settings_row(
      chrome::kVoiceNoteRow, [](app::AppState& s, toolkit::Context&, const registry::SettingsRowContext& row) {
        // If no stored record has this id, the button does nothing.
        const std::string id(row.item);
        if (const auto note = chrome::stored_record<core::AudioData>(s, id))
          (void)audio_notes::play_audio_bytes(s, note->wav_bytes, note->author,
                                              audio_notes::AudioItemRef{audio_notes::AudioItemRef::Kind::Pin, id});
      });
}

}  // namespace tolvarine::client::audio_notes
