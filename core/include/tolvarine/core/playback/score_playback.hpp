#pragma once
// The score player without its device: the state shared by the player's
// owner (the UI thread), its render worker and the audio callback; the
// worker that renders a clip in chunks (the first half second at once, then
// eight seconds at a time); the callback's fill of a device buffer; the
// simulated clock that moves the playhead with wall-clock time when no device
// is used; and the playhead's queries, seek, stop, resume and mute.
//
// Clip sample indexes count from the clip's time 0 (the notes' onset
// origin), not from where the rendering started: `samples` holds the indexes
// base .. base + count - 1.
//
// Locks: every shared field is behind the one mutex of ScorePlayerShared;
// the simulated clock has its own and is always taken before the shared
// state when both are held.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

struct ScorePlayerShared {
  std::mutex mutex;
  std::optional<std::uint64_t> pending_seek;  // a seek made before any samples arrived
  std::optional<std::vector<float>> samples;  // none until the first chunk
  std::uint64_t base = 0;                     // clip index of samples[0]
  std::uint64_t position = 0;                 // clip index of the next sample to play
  bool rendered_to_end = false;
  bool stopped = false;  // held: silence, the position does not move
  bool muted = false;    // runs on in silence
};

using PlayerTime = std::chrono::steady_clock::time_point;

// The clock of a player that uses no device.
struct SimulatedClock {
  std::mutex mutex;
  PlayerTime last;  // the time of the last step
  std::function<PlayerTime()> now = [] { return std::chrono::steady_clock::now(); };
};

// What a render worker is given: the notes and how to render them.
struct RenderRequest {
  std::vector<ScoreNote> notes;
  float length_secs = 0;  // the clip's end from time 0
  std::uint16_t bpm = 120;
  PlaybackInstrument instrument = PlaybackInstrument::ClassicalGuitar;
  float start_secs = 0;
  std::uint32_t sample_rate = kSimulatedSampleRate;
};

// The player handle's own part: dropping it ends the playback (the worker
// stops before its next chunk).
struct ScorePlayback {
  std::unique_ptr<SimulatedClock> clock;  // present only when no device plays
  std::vector<ScoreNote> notes;
  std::shared_ptr<ScorePlayerShared> shared = std::make_shared<ScorePlayerShared>();
  std::uint32_t sample_rate = kSimulatedSampleRate;
  std::uint16_t bpm = 120;
  PlaybackInstrument instrument = PlaybackInstrument::ClassicalGuitar;
};

// Renders the clip chunk by chunk into `shared` while anyone besides the
// worker holds it; pads with silence up to the requested length.
void render_notes_worker(const RenderRequest& request, const std::shared_ptr<ScorePlayerShared>& shared);
// Renders one note (render_single_note) and hands it over whole.
void render_single_note_worker(std::uint8_t midi, float length_secs, PlaybackInstrument instrument,
                               std::uint32_t sample_rate, ScorePlayerShared& shared);

// The audio callback: fills one interleaved device buffer from the shared
// state, the same sample in every channel.
void score_player_output(ScorePlayerShared& shared, std::span<float> interleaved, std::uint32_t channels);

// Moves a simulated clock on (nothing in device mode); every query calls it.
void advance_player_clock(ScorePlayback& player);
float playback_position_secs(ScorePlayback& player);
bool score_player_is_stopped(ScorePlayback& player);
void seek_score_player(ScorePlayback& player, float seconds);
void set_score_player_muted(ScorePlayback& player, bool muted);
// The rendering is complete and the position has reached its last sample.
bool score_player_is_finished(ScorePlayback& player);
// Holds the playback where it stands.
void score_player_stop(ScorePlayback& player);
// Resumes a stopped playback, the simulated clock restarted from now.
void reset_shared_timer(ScorePlayback& player);

// bpm at a speed (clamp_playback_speed: 0.25 ..= 3, 1 when not finite),
// rounded and clamped to 30 ..= 360.
std::uint16_t scaled_bpm(std::uint16_t bpm, float speed);
// The smallest bar number on the first page from `page` on that has a
// numbered measure; none when no page has one.
std::optional<std::size_t> first_playable_bar_from(std::span<const score_reader::PageNotation> pages, std::size_t page);

}  // namespace tolvarine::core
