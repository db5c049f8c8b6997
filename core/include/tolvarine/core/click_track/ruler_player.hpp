#pragma once
// The click player without its device: it loops one ClickPattern at a
// tempo, mixing the click sounds into one mono signal. The metronome's click
// track and a metric ruler's playback are players of this kind.
//
// Time is counted in samples from the state's making. A click of cycle c
// falls at the origin plus its offset from the base cycle, so a new tempo or
// pattern (ruler_player_retime) moves the origin and keeps the place within
// the cycle; the counter itself never goes back.
//
// Locks: the state is behind the one mutex of RulerPlayerShared, taken by the
// device callback for a whole buffer and by the UI thread for one call; a
// simulated clock's mutex is always taken before it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/markup/click_pattern.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::core {

inline constexpr std::size_t kMaxClickVoices = 16;

struct ClickVoice {
  std::uint8_t sound = 0;
  std::size_t position = 0;  // next sample of the sound
};

struct RulerPlayerState {
  ClickPattern pattern;
  std::uint16_t bpm = 120;        // clamped
  std::uint32_t sample_rate = 1;  // at least 1
  std::array<std::vector<float>, kClickSoundCount> sounds;
  std::vector<ClickVoice> voices;  // oldest first, never more than 16
  std::uint64_t counter = 0;       // samples produced
  std::int64_t origin = 0;         // sample at which the base cycle began
  std::uint64_t base_cycle = 0;
  std::uint64_t cycle = 0;   // of the next click
  std::size_t index = 0;     // of the next click in the pattern
  std::int64_t next_at = 0;  // sample of the next click
};

// Samples from the start of the base cycle to the event's click in cycle
// `cycle` (counted from the base cycle; may be negative): exact, truncated.
std::int64_t ruler_click_offset(std::int64_t cycle, const ClickEvent& event, std::uint32_t beats, std::uint16_t bpm,
                                std::uint32_t sample_rate);

RulerPlayerState new_ruler_player_state(ClickPattern pattern, std::uint16_t bpm, std::uint32_t sample_rate);
// The next mono sample, clipped to -1..1.
float ruler_player_next_sample(RulerPlayerState& state);
// Installs a new pattern and tempo, keeping the place within the cycle. The
// next click is kept when the new pattern has the clicks at the same places
// with the same sounds; otherwise it is the first at or after now.
void ruler_player_retime(RulerPlayerState& state, ClickPattern pattern, std::uint16_t bpm);
// The place within the current cycle, in [0, 1).
double ruler_player_phase(const RulerPlayerState& state);

struct RulerPlayerShared {
  std::mutex mutex;
  RulerPlayerState state;
};

// The player handle's own part. In clock mode (no device) the state moves on
// only when asked, by the samples the clock says have passed.
struct RulerPlayback {
  std::unique_ptr<SimulatedClock> clock;  // present only when no device plays
  std::shared_ptr<RulerPlayerShared> shared = std::make_shared<RulerPlayerShared>();
};

// In clock mode, runs the state on to now (the fraction of a sample is not
// carried over); nothing when a device plays.
void ruler_player_catch_up(RulerPlayback& player);
// A clock-mode player at the simulated rate whose clock starts at `now()`
// (the steady clock when empty).
RulerPlayback simulated_ruler_playback(ClickPattern pattern, std::uint16_t bpm, std::function<PlayerTime()> now = {});
// The tempo and pattern the player plays, copied under its lock.
std::uint16_t click_track_tempo(RulerPlayback& player);
ClickPattern click_track_pattern(RulerPlayback& player);
void ruler_player_set_pattern(RulerPlayback& player, ClickPattern pattern, std::uint16_t bpm);
float ruler_player_position(RulerPlayback& player);
// The device callback: one sample of the state into every channel of a frame.
void ruler_player_output(RulerPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels);

}  // namespace tolvarine::core
