#pragma once
// The frame's part of audio notes: the recording window (modal, over a
// shield), which ends the recording at its limit, drops it on Escape and
// keeps or drops it from its buttons; and the player window shown while a
// note plays.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

inline constexpr char kAudioRecordingWindowId[] = "audio_recording";
inline constexpr char kAudioPlayerWindowId[] = "audio_player";

// Ends the recording of a new note, kept as a note or dropped; the magic
// pen comes back when it had lent the audio tool, else the mover is chosen.
// A take's recording is kept as a take of its pin or dropped.
void end_audio_note_recording(app::AppState& state, bool keep);

void audio_recording_window(app::AppState& state, toolkit::Context& context);
// Whether a recording is under way (its window holds the board back).
bool audio_recording_open(const app::AppState& state);
void audio_player_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::frame
