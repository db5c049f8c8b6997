#pragma once
// The click player without its device: the state that plays a ClickPattern
// in a loop (the metronome's click track, a metric ruler's playback), shared
// by its owner on the UI thread and the audio callback behind one mutex.
//
// Clicks are timed on the sample counter from each event's fraction of the
// cycle, the cycle's beats and the tempo, never from the frame rate. A new
// pattern or tempo is installed in place: the position within the cycle
// carries over and the cycle never restarts. A player without a device runs
// on a simulated clock and advances only when asked (every position query
// and every new pattern catch it up to the clock's now).
//
// Locks: the simulated clock's mutex is taken before the state's when both
// are held.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "tolvarine/core/markup/click_pattern.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::core {

inline constexpr std::size_t kRulerClickSounds = 5;
inline constexpr std::size_t kRulerPlayerVoices = 16;
inline constexpr std::int64_t kNoNextClick = std::numeric_limits<std::int64_t>::max();

// A tempo as the click players use it: 40..240 beats a minute.
std::uint16_t clamp_click_tempo(std::uint16_t bpm);

// The 40 ms bell tone of a click sound id: 0 a top-rail pulse (880 Hz),
// 1 a bottom-rail pulse (440 Hz), 2 both rails and 4 a first beat (1200 Hz),
// 3 a beat (660 Hz); any other id is silent. A rate of 0 counts as 1.
std::vector<float> ruler_click_sound(std::uint8_t sound, std::uint32_t sample_rate);

// The sample offset of `event` of cycle `cycle` from the start of the base
// cycle, exact in 128-bit arithmetic and truncated.
std::int64_t ruler_click_offset(std::int64_t cycle, const ClickEvent& event, std::uint32_t beats_per_cycle,
                                std::uint16_t bpm, std::uint32_t sample_rate);

struct RulerVoice {
  std::uint8_t sound = 0;
  std::size_t position = 0;  // next sample of its sound
};

struct RulerPlayerState {
  ClickPattern pattern;
  std::uint16_t tempo = 120;
  std::uint32_t sample_rate = 1;
  std::array<std::vector<float>, kRulerClickSounds> sounds;
  std::vector<RulerVoice> voices;  // room for kRulerPlayerVoices, never more
  std::uint64_t counter = 0;       // samples made since the state was made
  std::int64_t origin = 0;         // the sample at which the base cycle began
  std::uint64_t base_cycle = 0;
  std::uint64_t cycle = 0;  // of the next click
  std::size_t index = 0;    // of the next click
  std::int64_t next_at = kNoNextClick;
};

RulerPlayerState new_ruler_player_state(ClickPattern pattern, std::uint16_t bpm, std::uint32_t sample_rate);

// The next mono sample (-1..1): the clicks due start first, the oldest
// sounding click cut off when sixteen already sound.
float ruler_player_next_sample(RulerPlayerState& state);

// Installs a pattern and tempo at the same place in the cycle. A pattern
// with the same positions and sounds keeps the next click; any other seeks
// the first click at or after the current sample.
void ruler_player_retime(RulerPlayerState& state, ClickPattern pattern, std::uint16_t bpm);

struct RulerPlayerShared {
  std::mutex mutex;
  RulerPlayerState state;
};

// The player handle's own part: the shared state, and the simulated clock
// when no device plays.
struct RulerPlayback {
  std::unique_ptr<SimulatedClock> clock;
  std::shared_ptr<RulerPlayerShared> shared = std::make_shared<RulerPlayerShared>();
};

// A clock-mode player at the simulated rate whose clock starts at `now()`.
RulerPlayback simulated_ruler_playback(const ClickPattern& pattern, std::uint16_t bpm,
                                       std::function<PlayerTime()> now = {});

// Advances a clock-mode player to its clock's now (nothing in device mode).
void ruler_player_catch_up(RulerPlayback& player);
// Catches up, then the position within the current cycle, in [0, 1).
float ruler_player_position(RulerPlayback& player);
// Catches up, then installs the pattern and tempo in place.
void ruler_player_set_pattern(RulerPlayback& player, ClickPattern pattern, std::uint16_t bpm);
// The tempo and pattern the player plays, copied under its lock.
std::uint16_t click_track_tempo(RulerPlayback& player);
ClickPattern click_track_pattern(RulerPlayback& player);

// The audio callback: one sample a frame, written to every channel, the
// state locked once for the whole buffer.
void ruler_player_output(RulerPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels);

}  // namespace tolvarine::core
