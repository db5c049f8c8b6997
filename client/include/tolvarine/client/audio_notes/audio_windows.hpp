#pragma once
// The frame's part of audio pins: the recording window (modal, over a
// shield), which ends the recording at its limit, drops it on Escape and
// saves or drops it from its buttons; the open pin's panel; and the player
// window shown while a clip plays with no panel open.

#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audio_notes {

inline constexpr char kAudioRecordingWindowId[] = "audio_recording";
inline constexpr char kAudioPinWindowId[] = "audio_pin";
inline constexpr char kAudioPlayerWindowId[] = "audio_player";

// Saves the recording: a take of its pin, or a new pin at its place (the
// audio tool's press on the page then ends).
void save_recording(app::AppState& state);
// Drops the recording with nothing written; a pin's recording also ends
// the audio tool's press: the magic pen comes back when it had lent the
// tool, else the mover is chosen.
void cancel_recording(app::AppState& state);

void audio_recording_window(app::AppState& state, toolkit::Context& context);
// Whether a recording is under way (its window holds the board back).
bool audio_recording_open(const app::AppState& state);
void audio_player_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::audio_notes
