/*
 * Plays a repeating click pattern sample by sample and keeps its phase when tempo or pattern
 * changes. Click times are offsets from an origin sample, which stands for the start of a base
 * cycle; a change moves both and then picks the next click again. The state advances either
 * through the audio output call or, with a simulated clock, by catching up with elapsed time. Both
 * paths go through the same sample function under the shared mutex.
 */
#include "tolvarine/core/playback/ruler_playback.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tolvarine/core/sounds/synth.hpp"

namespace tolvarine::core {
namespace {

// Samples in one cycle of `beats` beats at `bpm`.
double cycle_samples(const RulerPlayerState& s, std::uint32_t beats, std::uint16_t bpm) {
  // At 48000 Hz, 4 beats at 120 bpm take 96000 samples.
  return static_cast<double>(s.sample_rate) * std::max<std::uint32_t>(beats, 1) * 60.0 / bpm;
}

// The cycles played so far, counted from the base cycle's number.
double cycles_played(const RulerPlayerState& s) {
  // The counter is made signed first, because the origin is signed and can be negative after a
  // retime.
  const double since_origin = static_cast<double>(static_cast<std::int64_t>(s.counter) - s.origin);
  return static_cast<double>(s.base_cycle) + since_origin / cycle_samples(s, s.pattern.cycle_beats, s.tempo);
}

std::int64_t offset_of(const RulerPlayerState& s, std::uint64_t cycle, std::size_t index) {
  const std::int64_t c = static_cast<std::int64_t>(cycle) - static_cast<std::int64_t>(s.base_cycle);
  return s.origin + ruler_click_offset(c, s.pattern.events[index], s.pattern.cycle_beats, s.tempo, s.sample_rate);
}

void schedule_next(RulerPlayerState& s) {
  s.next_at = s.pattern.events.empty() ? kNoNextClick : offset_of(s, s.cycle, s.index);
}

// Same beats, event count, fractions of the cycle and sounds.
bool same_positions(const ClickPattern& a, const ClickPattern& b) {
  if (a.cycle_beats != b.cycle_beats || a.events.size() != b.events.size()) return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const ClickEvent& x = a.events[i];
    const ClickEvent& y = b.events[i];
    // Fractions are compared by cross-multiplying in 64 bits, so slot 1 of 4 equals slot 2 of 8.
    if (std::uint64_t{x.slot} * y.slot_count != std::uint64_t{y.slot} * x.slot_count || x.sound != y.sound)
      return false;
  }
  return true;
}

}  // namespace

std::uint16_t clamp_click_tempo(std::uint16_t bpm) { return std::clamp<std::uint16_t>(bpm, 40, 240); }

// Renders one click in advance, with an attack of a millisecond but at least one sample. Sounds 2
// and 4 are identical, and an unknown number gives an empty sound.
std::vector<float> ruler_click_sound(std::uint8_t sound, std::uint32_t sample_rate) {
  double frequency = 0, level = 0;
  switch (sound) {
    case 0: frequency = 880, level = 0.7; break;
    case 1: frequency = 440, level = 0.7; break;
    case 2:
    case 4: frequency = 1200, level = 0.9; break;
    case 3: frequency = 660, level = 0.6; break;
    default: return {};
  }
  const double rate = sample_rate == 0 ? 1.0 : sample_rate;
  const double attack = std::max(rate / 1000.0, 1.0);
  return render_chime_tone(rate, attack, 0.006, frequency, level, 0, sample_rate / 25);
}

// Computes the offset from the base cycle directly instead of adding up intervals, so rounding
// does not accumulate. With 48000 Hz, 4 beats and 120 bpm, slot 3 of 8 in cycle 1 falls at 96000 +
// 36000 = 132000.
std::int64_t ruler_click_offset(std::int64_t cycle, const ClickEvent& event, std::uint32_t beats_per_cycle,
                                std::uint16_t bpm, std::uint32_t sample_rate) {
  using Wide = __int128;
  const Wide slots = event.slot_count == 0 ? 1 : event.slot_count;
  const Wide tempo = clamp_click_tempo(bpm);
  const Wide numerator = Wide{sample_rate} * beats_per_cycle * (Wide{cycle} * slots + event.slot) * 60;
  const Wide offset = numerator / (slots * tempo);
  constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
  constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::clamp(offset, kMin, kMax));
}

RulerPlayerState new_ruler_player_state(ClickPattern pattern, std::uint16_t bpm, std::uint32_t sample_rate) {
  RulerPlayerState s;
  s.pattern = std::move(pattern);
  s.tempo = clamp_click_tempo(bpm);
  s.sample_rate = std::max<std::uint32_t>(sample_rate, 1);
  for (std::size_t id = 0; id < kRulerClickSounds; ++id)
    s.sounds[id] = ruler_click_sound(static_cast<std::uint8_t>(id), s.sample_rate);
  // At most this many voices are held at once, so later pushes on this state need no allocation
  // while sound is being produced.
  s.voices.reserve(kRulerPlayerVoices);
  // Needs the pattern, tempo and sample rate set above.
  schedule_next(s);
  return s;
}

float ruler_player_next_sample(RulerPlayerState& s) {
  const std::size_t events = s.pattern.events.size();
  // A loop, since several clicks can fall due on the same sample. When the voices are full, the
  // oldest is cut off to make room.
  while (events > 0 && s.next_at <= static_cast<std::int64_t>(s.counter)) {
    if (s.voices.size() >= kRulerPlayerVoices) s.voices.erase(s.voices.begin());
    s.voices.push_back({s.pattern.events[s.index].sound, 0});
    if (++s.index == events) {
      s.index = 0;
      ++s.cycle;
    }
    schedule_next(s);
  }
  float sum = 0;
  for (RulerVoice& v : s.voices) {
    const std::vector<float>* sound = v.sound < kRulerClickSounds ? &s.sounds[v.sound] : nullptr;
    if (sound && v.position < sound->size()) sum += (*sound)[v.position];
    ++v.position;
  }
  // Finished voices go, as do those with an unknown sound, which added nothing to the sum.
  std::erase_if(s.voices, [&s](const RulerVoice& v) {
    return v.sound >= kRulerClickSounds || v.position >= s.sounds[v.sound].size();
  });
  ++s.counter;
  return std::clamp(sum, -1.0f, 1.0f);
}

// Changes pattern and tempo while keeping the position within the cycle. At counter 216000 with
// origin 0 and cycles of 96000, 2.25 cycles have passed; halving the tempo makes a cycle 192000,
// so the base cycle becomes 2 and the origin 216000 - 48000 = 168000.
void ruler_player_retime(RulerPlayerState& s, ClickPattern pattern, std::uint16_t bpm) {
  const std::uint16_t tempo = clamp_click_tempo(bpm);
  if (pattern == s.pattern && tempo == s.tempo) return;
  // Must be read before the pattern and tempo are replaced, as it depends on the old ones.
  const double e = cycles_played(s);
  const double whole = std::max(std::floor(e), 0.0);
  const auto g = static_cast<std::uint64_t>(whole);
  const bool same = same_positions(pattern, s.pattern);
  s.pattern = std::move(pattern);
  s.tempo = tempo;
  s.base_cycle = g;
  const auto into = static_cast<std::int64_t>(
      std::llround((e - whole) * cycle_samples(s, s.pattern.cycle_beats, tempo)));
  s.origin = static_cast<std::int64_t>(s.counter) - into;
  // With the same positions the next click stays the same one, so none is repeated or skipped.
  // Otherwise the first click not yet past in this cycle is taken, or the first of the next cycle.
  if (!same) {
    s.cycle = g;
    s.index = 0;
    const auto now = static_cast<std::int64_t>(s.counter);
    std::size_t i = 0;
    while (i < s.pattern.events.size() && offset_of(s, g, i) < now) ++i;
    if (i < s.pattern.events.size()) {
      s.index = i;
    } else {
      s.cycle = g + 1;
    }
  }
  if (s.index >= s.pattern.events.size()) s.index = 0;
  schedule_next(s);
}

RulerPlayback simulated_ruler_playback(const ClickPattern& pattern, std::uint16_t bpm,
                                       std::function<PlayerTime()> now) {
  RulerPlayback player;
  player.clock = std::make_unique<SimulatedClock>();
  if (now) player.clock->now = std::move(now);
  // Read after a caller's clock is installed, so that elapsed time is measured on that clock.
  player.clock->last = player.clock->now();
  player.shared->state = new_ruler_player_state(pattern, bpm, kSimulatedSampleRate);
  return player;
}

void ruler_player_catch_up(RulerPlayback& player) {
  // Without a simulated clock there is nothing to catch up with.
  if (!player.clock) return;
  const std::scoped_lock clock_lock(player.clock->mutex);
  const PlayerTime now = player.clock->now();
  const std::chrono::duration<double> elapsed = now - player.clock->last;
  player.clock->last = now;
  const std::scoped_lock lock(player.shared->mutex);
  RulerPlayerState& s = player.shared->state;
  // A clock that steps backwards counts as no time passed.
  const double samples = std::max(elapsed.count(), 0.0) * s.sample_rate;
  for (auto n = static_cast<std::uint64_t>(samples); n > 0; --n) ruler_player_next_sample(s);
}

float ruler_player_position(RulerPlayback& player) {
  // The catch-up locks the shared mutex itself, so it has to finish before the lock is taken here.
  ruler_player_catch_up(player);
  const std::scoped_lock lock(player.shared->mutex);
  const double x = cycles_played(player.shared->state);
  const auto fraction = static_cast<float>(x - std::floor(x));
  // Narrowing to float can round a fraction just below 1 up to 1, which is reported as the start
  // of the cycle.
  return fraction >= 1.0f ? 0.0f : fraction;
}

void ruler_player_set_pattern(RulerPlayback& player, ClickPattern pattern, std::uint16_t bpm) {
  // Time already elapsed is played at the old tempo before the change takes effect.
  ruler_player_catch_up(player);
  const std::scoped_lock lock(player.shared->mutex);
  ruler_player_retime(player.shared->state, std::move(pattern), bpm);
}

std::uint16_t click_track_tempo(RulerPlayback& player) {
  const std::scoped_lock lock(player.shared->mutex);
  return player.shared->state.tempo;
}

ClickPattern click_track_pattern(RulerPlayback& player) {
  const std::scoped_lock lock(player.shared->mutex);
  // The copy is made while the lock is still held.
  return player.shared->state.pattern;
}

void ruler_player_output(RulerPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels) {
  const std::uint32_t c = std::max<std::uint32_t>(channels, 1);
  // Held for the whole buffer, so a retime lands between buffers.
  const std::scoped_lock lock(shared.mutex);
  // Each frame gets one sample copied to its channels; leftover values too few for a frame are not
  // written.
  for (std::size_t frame = 0; frame + c <= interleaved.size(); frame += c) {
    const float sample = ruler_player_next_sample(shared.state);
    std::fill_n(interleaved.begin() + static_cast<std::ptrdiff_t>(frame), c, sample);
  }
}

}  // namespace tolvarine::core
