#pragma once
// Audio notes in the program: a recording started at a point of a page and
// finished into a new voice note there (or dropped), and a stored note
// played in the player the player window shows.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audio_notes {

// Recordings that hear a microphone stop by themselves after this long and
// are kept.
inline constexpr float kAudioNoteLimitSecs = 30;

// Starts recording a note to be pinned at a normalised point of a page,
// with the state's audio output mode; the player is dropped so that the
// microphone does not hear it. False, with nothing changed, while a
// recording runs or the document may not be edited.
bool start_audio_note_recording(app::AppState& state, std::uint16_t page, core::Point pos);

// Stops the recording and writes it as a new voice note of the user at the
// pending pin, as one undo step. True when a note was written; a failure of
// the encoder goes to the status line.
bool finish_audio_note_recording(app::AppState& state);
// Stops the recording of a pin or a take and drops it.
void cancel_audio_note_recording(app::AppState& state);
// Seconds since the recording started; 0 without one.
float audio_note_recording_secs(const app::AppState& state);

// Plays the stored voice note `id` in place of what the player held. A
// note that cannot be read or played leaves the player as it was and puts
// "⚠️ " and the reason on the status line; false then.
bool play_audio_note(app::AppState& state, std::string_view id);
// Plays the bytes of a pin or take by `author`, as play_audio_note does;
// `item` names what plays.
bool play_audio_bytes(app::AppState& state, std::span<const std::uint8_t> bytes, std::string author,
                      std::optional<AudioItemRef> item);
// Stops and drops the player.
void close_audio_player(app::AppState& state);

// Seconds as minutes, a colon and two-digit seconds ("3:07"): whole
// seconds, negative and NaN as 0.
std::string audio_time_text(float secs);

}  // namespace tolvarine::client::audio_notes
