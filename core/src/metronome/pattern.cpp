/*
 * Turns metronome settings into one repeating cycle of timed clicks. The cycle is long enough for
 * both the gap pattern and the sparse anchor to repeat whole, and a beat clicks when its bar is
 * audible and the anchor picks it. Both tests depend on nothing but the settings and the indices,
 * so other code can ask about a bar and get the answer the pattern was built from. bars_crossed
 * follows playback through the same cycle.
 */
#include "tolvarine/core/metronome/pattern.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tolvarine::core {
namespace {

using GapKind = GapPattern::Kind;
using AnchorKind = SparseAnchorMode::Kind;

// The fixed score of bar k (1..15) of a RandomDrop block; the bars fall
// silent in order of rising score.
std::uint32_t drop_score(std::uint32_t k) {
  // Unsigned arithmetic wraps by definition. Each step can be undone, so different bars have
  // different scores and no two share a rank.
  std::uint32_t x = k * 0x9E3779B1u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return x;
}

bool random_bar_audible(std::uint32_t bar, std::uint8_t percent) {
  const std::uint32_t k = bar % 16;
  // The first bar of each block of 16 sounds at any percentage, so a block is never wholly silent.
  if (k == 0) return true;
  const std::uint32_t score = drop_score(k);
  std::uint32_t rank = 0;
  for (std::uint32_t j = 1; j < 16; ++j) rank += drop_score(j) < score ? 1 : 0;
  // The share of the other 15 bars, rounded to nearest: 30 percent gives (450 + 50) / 100, 5 bars.
  // Ranks do not depend on the percentage, so raising it adds silent bars and keeps those already
  // silent.
  const std::uint32_t silent = (15 * std::min<std::uint32_t>(percent, 100) + 50) / 100;
  return rank >= silent;
}

}  // namespace

std::uint16_t pulse_cycle_bars(const PulseStrengtheningConfig& pulse) {
  const GapPattern& gap = pulse.gap_pattern;
  std::uint32_t g = 1;
  // A gap that silences nothing leaves the length at 1, so the cycle is not stretched for no
  // effect.
  if (gap.kind == GapKind::Periodic && gap.silent_bars != 0)
    g = gap.silent_bars + std::max<std::uint32_t>(gap.on_bars, 1);
  else if (gap.kind == GapKind::RandomDrop && gap.probability_percent != 0) g = 16;
  const std::uint32_t a = pulse.sparse_anchor.kind == AnchorKind::DownbeatEveryNBars
                              ? std::max<std::uint32_t>(pulse.sparse_anchor.every_n_bars, 1)
                              : 1;
  // Only an unsanitised record can go past the 16-bit range.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(std::lcm(g, a), 65535));
}

bool bar_audible(std::uint32_t bar, const PulseStrengtheningConfig& pulse) {
  const GapPattern& gap = pulse.gap_pattern;
  switch (gap.kind) {
    case GapKind::None: return true;
    case GapKind::Periodic: {
      const std::uint32_t cycle = std::uint32_t{gap.on_bars} + gap.silent_bars;
      // The sounding bars come first: with two on and one off, bars 0 and 1 sound and bar 2 is
      // silent. The zero test guards the remainder.
      return cycle == 0 || bar % cycle < gap.on_bars;
    }
    case GapKind::RandomDrop: return random_bar_audible(bar, gap.probability_percent);
  }
  return true;
}

bool beat_clicks(const SparseAnchorMode& anchor, std::uint32_t beats, std::uint32_t beat_in_bar, std::uint32_t bar) {
  switch (anchor.kind) {
    case AnchorKind::AllBeats:
    case AnchorKind::OffbeatsOnly: return true;
    case AnchorKind::DownbeatOnly: return beat_in_bar == 0;
    case AnchorKind::DownbeatEveryNBars:
      return beat_in_bar == 0 && bar % std::max<std::uint32_t>(anchor.every_n_bars, 1) == 0;
    // In an odd bar the beats 1, 3 and so on do not alternate evenly across the bar line, so the
    // downbeat clicks instead.
    case AnchorKind::BackbeatsOnly: return beats % 2 == 0 ? beat_in_bar % 2 == 1 : beat_in_bar == 0;
  }
  return true;
}

bool pulse_trainer_off(const PulseStrengtheningConfig& pulse) {
  return pulse.gap_pattern.kind == GapKind::None && pulse.sparse_anchor.kind == AnchorKind::AllBeats;
}

ClickPattern build_click_pattern(const MetronomeConfig& raw) {
  const MetronomeConfig config = sanitize_metronome_config(raw);
  const std::uint32_t beats = config.beats;
  const std::uint64_t cycle_beats = std::uint64_t{pulse_cycle_bars(config.pulse)} * beats;
  const bool offbeats = config.pulse.sparse_anchor.kind == AnchorKind::OffbeatsOnly;
  // Offbeats need a grid of half beats: beat i clicks at slot 2i + 1, halfway to the next beat.
  const std::uint64_t slots = offbeats ? 2 * cycle_beats : cycle_beats;
  const bool woodblock = config.sound == MetronomeSound::Woodblock;
  const std::uint8_t accent_id = woodblock ? kWoodblockAccentClick : kHighClick;
  const std::uint8_t normal_id = woodblock ? kWoodblockClick : kLowClick;

  ClickPattern pattern;
  pattern.cycle_beats = static_cast<std::uint32_t>(cycle_beats);
  pattern.cycle_ms = static_cast<std::uint32_t>(cycle_beats * 60000 / config.bpm);
  for (std::uint32_t i = 0; i < cycle_beats; ++i) {
    const std::uint32_t bar = i / beats;
    const std::uint32_t j = i % beats;
    if (!bar_audible(bar, config.pulse) || !beat_clicks(config.pulse.sparse_anchor, beats, j, bar)) continue;
    const std::uint64_t slot = offbeats ? 2 * std::uint64_t{i} + 1 : i;
    ClickEvent event;
    // Multiplying before dividing, in 64 bits, keeps rounding from adding up along the cycle. With
    // 4 beats at 90 bpm, slot 3 is 240000 * 3 / 360, exactly 2000 ms.
    event.time_ms = static_cast<std::uint32_t>(cycle_beats * 60000 * slot / (slots * config.bpm));
    event.slot = static_cast<std::uint32_t>(slot);
    event.slot_count = static_cast<std::uint32_t>(slots);
    event.sound = j == 0 && !offbeats && config.accent ? accent_id : normal_id;
    pattern.events.push_back(event);
  }
  return pattern;
}

// Counts bars entered between two phase readings, going forward and wrapping at the cycle's end.
// Of 4 bars, 0.9 to 0.1 is bar 3 to bar 0: (4 + 0 - 3) % 4 gives 1.
std::uint32_t bars_crossed(double previous_phase, double current_phase, std::uint32_t cycle_bars) {
  const std::uint32_t n = std::max<std::uint32_t>(cycle_bars, 1);
  const auto bar_of = [n](double phase) {
    if (!(phase > 0)) return std::uint32_t{0};  // NaN too
    const double at = std::floor(std::min(phase, 1.0) * n);
    return std::min(static_cast<std::uint32_t>(at), n - 1);
  };
  const std::uint32_t r = static_cast<std::uint32_t>(
      (std::uint64_t{n} + bar_of(current_phase) - bar_of(previous_phase)) % n);
  // The same bar with the phase fallen by over half means a full lap, not standing still. A
  // one-bar cycle depends on this, since its bar index is 0 at both readings.
  return r == 0 && previous_phase > current_phase + 0.5 ? n : r;
}

}  // namespace tolvarine::core
