/*
 * Records voice notes at a point on a page and plays stored clips, with the recorder, the pending
 * place and the player all held in AudioNotesRecord. Starting sets the recorder and the place;
 * finishing takes both out and stores a note only if the capture gave sound data and the document
 * may still be edited. Playback keeps one player at a time and names its clip in now_playing, by
 * which other windows tell what is current.
 */
#include "tolvarine/client/audio_notes/audio_notes.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"

namespace tolvarine::client::audio_notes {

namespace notes = platform::audio_notes;

bool start_audio_note_recording(app::AppState& state, std::uint16_t page, core::Point pos) {
  AudioNotesRecord& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  if (a.recorder || tools::editing_locked(state) || !state.document.markup_doc) return false;
  close_audio_player(state);
  // This gives true even without an input device: recording_body tells the user when the recorder
  // has no stream.
  a.recorder = notes::start_audio_recording(state.audio_output_mode);
  a.pending_pin = records::PagePoint{page, pos};
  // save_recording picks its path by this field, so a leftover value would send a pin's recording
  // down the path for takes.
  a.take_recording_pin.reset();
  return true;
}

bool finish_audio_note_recording(app::AppState& state) {
  AudioNotesRecord& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  // Taken out before any check, so a failed finish leaves no old place behind for a later
  // recording.
  const std::optional<records::PagePoint> pin = std::exchange(a.pending_pin, std::nullopt);
  if (!a.recorder) return false;
  auto wav = notes::finish_audio_recording(std::move(a.recorder));
  if (!wav) {
    app::set_status_text(state, "\u26A0\uFE0F " + wav.error());
    return false;
  }
  // A room made read-only while the user recorded keeps its notes as they are.
  if (!pin || tools::editing_locked(state) || !state.document.markup_doc) return false;
  core::AudioData note;
  // Voice notes are keyed by the bare version-7 UUID, which also tells when
  // the note was made.
  note.id = tools::new_record_id();
  note.author = state.history.config.username;
  note.page_index = pin->page;
  note.pos = pin->pos;
  note.wav_bytes = std::move(*wav);
  tools::store_placed_record(state, note);
  return true;
}

void cancel_audio_note_recording(app::AppState& state) {
  app::record_of<audio_notes::AudioNotesRecord>(state).recorder.reset();
  app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin.reset();
  app::record_of<audio_notes::AudioNotesRecord>(state).take_recording_pin.reset();
}

float audio_note_recording_secs(const app::AppState& state) {
  const auto& recorder = app::record_of<audio_notes::AudioNotesRecord>(state).recorder;
  if (!recorder) return 0;
  return std::chrono::duration<float>(recorder->now() - recorder->started_at).count();
}

bool play_audio_bytes(app::AppState& state, std::span<const std::uint8_t> bytes, std::string author,
                      std::optional<AudioItemRef> item) {
  // The new player is made before the old one is dropped, so a clip that fails to open leaves the
  // current one playing.
  auto player = notes::play_audio_recording(state.audio_output_mode, bytes, std::move(author));
  if (!player) {
    app::set_status_text(state, "\u26A0\uFE0F " + player.error());
    return false;
  }
  // The note playing before stops first.
  app::record_of<audio_notes::AudioNotesRecord>(state).player.reset();
  app::record_of<audio_notes::AudioNotesRecord>(state).player = std::move(*player);
  app::record_of<audio_notes::AudioNotesRecord>(state).now_playing = std::move(item);
  return true;
}

bool play_audio_note(app::AppState& state, std::string_view id) {
  if (!state.document.markup_doc) return false;
  const std::optional<core::AudioData> note = core::load_record_from_doc<core::AudioData>(
      *state.document.markup_doc, core::record_kind_info(core::RecordKind::Audio).map, id);
  if (!note) {
    app::set_status_text(state, "\u26A0\uFE0F This voice note cannot be read.");
    return false;
  }
  return play_audio_bytes(state, note->wav_bytes, note->author, AudioItemRef{AudioItemRef::Kind::Pin, std::string(id)});
}

void close_audio_player(app::AppState& state) {
  app::record_of<audio_notes::AudioNotesRecord>(state).player.reset();
  app::record_of<audio_notes::AudioNotesRecord>(state).now_playing.reset();
}

// Seconds are cut, not rounded: 65.9 becomes 65 and reads 1:05. Negative values and NaN fail both
// tests and read 0:00.
std::string audio_time_text(float secs) {
  std::uint32_t whole = 0;
  // Casting a float beyond the integer's range is undefined, so it is capped first. As a float the
  // maximum rounds up to 4294967296, which itself does not fit, hence >= and not >.
  if (secs >= static_cast<float>(std::numeric_limits<std::uint32_t>::max()))
    whole = std::numeric_limits<std::uint32_t>::max();
  else if (secs > 0) whole = static_cast<std::uint32_t>(secs);
  const std::uint32_t s = whole % 60;
  return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace tolvarine::client::audio_notes
