#pragma once
// The score player: a list of ScoreNotes (a passage, hidden bars, a room
// audition, the bar fixer's notes) or one note, rendered on a worker thread
// ("hidden-bars-render") and streamed to the default output device, or,
// when the audio output mode says no device is to be used, played on a
// simulated clock that moves the playhead with wall-clock time.
//
// The UI thread owns the handle and polls it with the functions of
// core/playback/score_playback.hpp (position, seek, stop, resume, mute,
// finished); dropping it closes the stream, and the worker ends before its
// next chunk.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform {

struct ScorePlayer : core::ScorePlayback {
  // Present only when a device plays; declared after the shared state's
  // holder so that the stream closes first.
  std::optional<audio::AudioStream> stream;
};

// Plays `notes` at `bpm` from `start_secs`; the clip ends at `length_secs`
// from time 0 or after the last note's release, whichever is later. Fails
// with the device layer's texts for the score player, or with
// kNoOutputDevice for an audio output mode other than 0 and 1.
Result<ScorePlayer, std::string> start_rendered_note_playback(std::uint8_t audio_output_mode,
                                                              std::vector<core::ScoreNote> notes, std::uint16_t bpm,
                                                              core::PlaybackInstrument instrument, float length_secs,
                                                              float start_secs);

// Plays one note of `length_secs` (at most 1.5 s), handed over whole.
Result<ScorePlayer, std::string> start_note_player(std::uint8_t audio_output_mode, std::uint8_t midi, float length_secs,
                                                   core::PlaybackInstrument instrument);

// Waits until every render worker has ended. Called on the way out, after
// the players are dropped (a worker ends before its next chunk once its
// player is gone), so that none runs while the program tears down.
void wait_for_render_workers();

}  // namespace tolvarine::platform
