/*
 * Turns a click pattern and a tempo into audio samples, one at a time. Producing a sample starts
 * the clicks that are due, mixes the sounding voices and advances the sample counter. Click times
 * are worked out afresh from a base cycle and its starting sample, which a change of tempo or
 * pattern moves so that the place within the cycle is kept. A playback holds this state behind a
 * mutex; one with a simulated clock is first advanced by the elapsed time when its position is
 * read or its pattern changed.
 */
#include "tolvarine/core/click_track/ruler_player.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tolvarine::core {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t click_at(const RulerPlayerState& s, std::uint64_t cycle, std::size_t index) {
  if (s.pattern.events.empty()) return kNever;
  const std::int64_t c = static_cast<std::int64_t>(cycle) - static_cast<std::int64_t>(s.base_cycle);
  // A cycle of no beats is one beat long: every click of it due at once,
  // cycle after cycle, would never let the next sample out.
  const std::uint32_t beats = std::max<std::uint32_t>(s.pattern.cycle_beats, 1);
  return s.origin + ruler_click_offset(c, s.pattern.events[index], beats, s.bpm, s.sample_rate);
}

// Samples in one cycle of `beats` beats at `bpm`.
double cycle_samples(std::uint32_t rate, std::uint32_t beats, std::uint16_t bpm) {
  return static_cast<double>(rate) * std::max<std::uint32_t>(beats, 1) * 60.0 / bpm;
}

// Cycles since the base cycle's start, with the fraction.
double elapsed_cycles(const RulerPlayerState& s) {
  const double since = static_cast<double>(static_cast<std::int64_t>(s.counter) - s.origin);
  return static_cast<double>(s.base_cycle) + since / cycle_samples(s.sample_rate, s.pattern.cycle_beats, s.bpm);
}

// Compares slots as fractions by cross-multiplying: slot 1 of 2 equals slot 2 of 4 because 1 * 4
// == 2 * 2.
bool same_positions(const ClickPattern& a, const ClickPattern& b) {
  if (a.cycle_beats != b.cycle_beats || a.events.size() != b.events.size()) return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const ClickEvent &x = a.events[i], &y = b.events[i];
    if (std::uint64_t{x.slot} * y.slot_count != std::uint64_t{y.slot} * x.slot_count || x.sound != y.sound)
      return false;
  }
  return true;
}

}  // namespace

// Works from the whole cycle number instead of adding up cycle lengths, so truncation does not
// build up. At 48000 Hz, 4 beats and 120 bpm, slot 1 of 4 in cycle 1 gives 48000 * 4 * 5 * 60 /
// 480 = 120000 samples. Products beyond 64 bits fit the wider type, and the result is clamped.
std::int64_t ruler_click_offset(std::int64_t cycle, const ClickEvent& event, std::uint32_t beats, std::uint16_t bpm,
                                std::uint32_t sample_rate) {
  using I = __int128;
  const I d = event.slot_count == 0 ? 1 : event.slot_count;
  const I t = clamp_click_bpm(bpm);
  const I value = I{sample_rate} * beats * (I{cycle} * d + event.slot) * 60 / (d * t);
  constexpr I lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(value, lo, hi));
}

RulerPlayerState new_ruler_player_state(ClickPattern pattern, std::uint16_t bpm, std::uint32_t sample_rate) {
  RulerPlayerState s;
  s.pattern = std::move(pattern);
  s.bpm = clamp_click_bpm(bpm);
  // A rate of at least 1 keeps the cycle length, a divisor in elapsed_cycles, above zero. The
  // sounds and the first click time depend on the fields set up to here.
  s.sample_rate = std::max<std::uint32_t>(sample_rate, 1);
  for (std::uint8_t id = 0; id < kClickSoundCount; ++id) s.sounds[id] = ruler_click_sound(id, s.sample_rate);
  s.voices.reserve(kMaxClickVoices);
  s.next_at = click_at(s, 0, 0);
  return s;
}

float ruler_player_next_sample(RulerPlayerState& s) {
  const std::size_t events = s.pattern.events.size();
  while (events > 0 && s.next_at <= static_cast<std::int64_t>(s.counter)) {
    if (s.voices.size() == kMaxClickVoices) s.voices.erase(s.voices.begin());
    s.voices.push_back({s.pattern.events[s.index].sound, 0});
    if (++s.index == events) {
      s.index = 0;
      ++s.cycle;
    }
    s.next_at = click_at(s, s.cycle, s.index);
  }
  float sum = 0;
  for (ClickVoice& v : s.voices) {
    const std::vector<float>& sound = s.sounds[std::min<std::size_t>(v.sound, kClickSoundCount - 1)];
    if (v.position < sound.size()) sum += sound[v.position];
    ++v.position;
  }
  std::erase_if(s.voices, [&s](const ClickVoice& v) {
    return v.position >= s.sounds[std::min<std::size_t>(v.sound, kClickSoundCount - 1)].size();
  });
  ++s.counter;
  return std::clamp(sum, -1.0f, 1.0f);
}

// Keeps the place within the cycle across the change. With 96000 samples a cycle, origin 0 and the
// counter at 120000, 1.25 cycles have passed; if the new cycle has 192000 samples, base_cycle
// becomes 1 and origin 120000 - 48000 = 72000, which again gives 1.25.
void ruler_player_retime(RulerPlayerState& s, ClickPattern pattern, std::uint16_t bpm) {
  const std::uint16_t t = clamp_click_bpm(bpm);
  if (pattern == s.pattern && t == s.bpm) return;
  const double e = elapsed_cycles(s);
  const double g = std::max(std::floor(e), 0.0);
  const bool same = same_positions(s.pattern, pattern);
  s.pattern = std::move(pattern);
  s.bpm = t;
  s.base_cycle = static_cast<std::uint64_t>(g);
  const double q = (e - g) * cycle_samples(s.sample_rate, s.pattern.cycle_beats, t);
  s.origin = static_cast<std::int64_t>(s.counter) - static_cast<std::int64_t>(std::llround(q));
  // With unchanged positions, cycle and index stand, so a click already started is not repeated.
  // Otherwise the scan finds the first click not yet past, which relies on events being in time
  // order. A click due exactly now still plays, since that sample has not been produced yet.
  if (!same) {
    s.cycle = s.base_cycle;
    s.index = 0;
    const auto now = static_cast<std::int64_t>(s.counter);
    std::size_t i = 0;
    while (i < s.pattern.events.size() && click_at(s, s.base_cycle, i) < now) ++i;
    if (i == s.pattern.events.size()) {
      s.cycle = s.base_cycle + 1;
      i = 0;
    }
    s.index = i;
  }
  s.next_at = click_at(s, s.cycle, s.index);
}

double ruler_player_phase(const RulerPlayerState& s) {
  const double x = elapsed_cycles(s);
  const double f = x - std::floor(x);
  // Rounding can turn the fraction of a tiny negative value into 1.0, which counts as the start of
  // a cycle.
  return f < 1.0 ? f : 0.0;
}

void ruler_player_catch_up(RulerPlayback& player) {
  if (!player.clock) return;
  std::lock_guard clock_lock(player.clock->mutex);
  const PlayerTime now = player.clock->now();
  std::lock_guard lock(player.shared->mutex);
  RulerPlayerState& s = player.shared->state;
  const double secs = std::chrono::duration<double>(now - player.clock->last).count();
  const double n = secs * s.sample_rate;
  // No elapsed time, or a negative one, gives no steps, and the cap keeps the conversion in range.
  // Half a second at 48000 Hz gives 24000 steps.
  const std::uint64_t steps = n > 0 ? static_cast<std::uint64_t>(std::min(n, 1e15)) : 0;
  player.clock->last = now;
  for (std::uint64_t i = 0; i < steps; ++i) ruler_player_next_sample(s);
}

void ruler_player_set_pattern(RulerPlayback& player, ClickPattern pattern, std::uint16_t bpm) {
  // Time up to now has to run under the old tempo. The call takes and releases the shared mutex
  // itself, so the lock comes after it.
  ruler_player_catch_up(player);
  std::lock_guard lock(player.shared->mutex);
  ruler_player_retime(player.shared->state, std::move(pattern), bpm);
}

float ruler_player_position(RulerPlayback& player) {
  ruler_player_catch_up(player);
  std::lock_guard lock(player.shared->mutex);
  return static_cast<float>(ruler_player_phase(player.shared->state));
}

void ruler_player_output(RulerPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels) {
  std::lock_guard lock(shared.mutex);
  const std::size_t step = channels == 0 ? 1 : channels;
  // Whole frames only: a partial frame at the end is left as it is.
  for (std::size_t frame = 0; frame + step <= interleaved.size(); frame += step) {
    const float value = ruler_player_next_sample(shared.state);
    for (std::size_t i = frame; i < frame + step; ++i) interleaved[i] = value;
  }
}

RulerPlayback simulated_ruler_playback(ClickPattern pattern, std::uint16_t bpm, std::function<PlayerTime()> now) {
  RulerPlayback player;
  player.clock = std::make_unique<SimulatedClock>();
  if (now) player.clock->now = std::move(now);
  player.clock->last = player.clock->now();
  player.shared->state = new_ruler_player_state(std::move(pattern), bpm, kSimulatedSampleRate);
  return player;
}

std::uint16_t click_track_tempo(RulerPlayback& player) {
  const std::scoped_lock lock(player.shared->mutex);
  return player.shared->state.bpm;
}

ClickPattern click_track_pattern(RulerPlayback& player) {
  const std::scoped_lock lock(player.shared->mutex);
  return player.shared->state.pattern;
}

}  // namespace tolvarine::core
