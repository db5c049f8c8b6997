#pragma once
// The audio-note player: a decoded clip, converted once to the playback rate,
// played with play, pause, stop, seek to a fraction of the clip and
// end-of-clip detection. On a device the stream's callback moves the read
// position; in the simulated audio output mode a clock on the UI thread does,
// so the same controls work without sound hardware. There is no looping: at
// the end the player stays finished, writing silence, until it is played
// again. Dropping the player closes its stream.
//
// The UI thread owns the player; the callback shares only `shared` (the
// position, the finished flag and a pending seek, under one lock taken once
// per device buffer).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform::audio_notes {

struct AudioPlayerShared {
  std::mutex mutex;
  std::vector<float> samples;  // at the playback rate
  std::uint64_t position = 0;
  bool finished = false;
  std::optional<float> seek_request;  // a fraction 0..1 of the clip
};

struct AudioNotePlayer {
  std::shared_ptr<AudioPlayerShared> shared = std::make_shared<AudioPlayerShared>();
  // Present only when no device plays; tests replace its `now`.
  std::unique_ptr<core::SimulatedClock> clock;
  // Present only when a device plays; declared last so that it closes first.
  std::optional<audio::AudioStream> stream;
  std::string clip_key;  // the caller's name for what plays
  bool paused = false;   // paused or stopped
  std::uint64_t sample_count = 0;
  std::uint32_t sample_rate = 0;
};

// Decodes `bytes` and starts playing them: on the default output device in
// mode 0 (the device is checked before the bytes are decoded), on a
// simulated 48000 Hz clock in mode 1; any other mode fails with
// audio::kNoOutputDevice. Fails with the device layer's texts for the
// audio-note player or the decoder's message.
Result<std::unique_ptr<AudioNotePlayer>, std::string> play_audio_recording(std::uint8_t audio_output_mode,
                                                                           std::span<const std::uint8_t> bytes,
                                                                           std::string clip_key);

// Fills one device buffer: a pending seek applied first, then one sample per
// frame into every channel, silence past the end (the finished flag set).
void audio_player_output(AudioPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels);

// Moves the simulated clock on: the elapsed time discarded while paused;
// nothing for a device player. Every operation below advances first.
void advance_audio_player_clock(AudioNotePlayer& player);

void audio_player_play(AudioNotePlayer& player);  // from the start when finished
void audio_player_pause(AudioNotePlayer& player);
void audio_player_stop(AudioNotePlayer& player);  // paused at the start
// Pauses a clip that plays; plays one that is paused, stopped or finished.
void audio_player_toggle_pause(AudioNotePlayer& player);
// Clamps to 0..1; while playing the next buffer or clock step applies it,
// otherwise the position moves at once (and again when playback resumes).
void seek_audio_player(AudioNotePlayer& player, float fraction);

// True while paused or stopped; false while playing, also once finished.
bool audio_player_is_paused(const AudioNotePlayer& player);
bool audio_player_is_finished(AudioNotePlayer& player);
float audio_player_position_secs(AudioNotePlayer& player);
float audio_player_length_secs(const AudioNotePlayer& player);
// Position over length, at most 1; 1 for a clip without samples.
float audio_player_progress(AudioNotePlayer& player);

}  // namespace tolvarine::platform::audio_notes
