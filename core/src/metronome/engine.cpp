/*
 * Holds the rules around a running metronome: limits on settings, the bar now playing, and whether
 * a change of settings calls for a restart. The restart tests are split, since tempo and ramp
 * settings matter to the ramp while beats and the pulse pattern matter to the click track. The bar
 * functions lean on the pattern code, so a bar index here means the same bar there.
 */
#include "tolvarine/core/metronome/engine.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/metronome/pattern.hpp"

namespace tolvarine::core {
namespace {

// The gap pattern and anchor as they act: their kinds and the counts the
// kind uses, nothing a kind leaves unread.
bool same_gaps(const GapPattern& a, const GapPattern& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case GapPattern::Kind::Periodic: return a.on_bars == b.on_bars && a.silent_bars == b.silent_bars;
    case GapPattern::Kind::RandomDrop: return a.probability_percent == b.probability_percent;
    case GapPattern::Kind::None: return true;
  }
  return true;
}

bool same_anchor(const SparseAnchorMode& a, const SparseAnchorMode& b) {
  if (a.kind != b.kind) return false;
  return a.kind != SparseAnchorMode::Kind::DownbeatEveryNBars || a.every_n_bars == b.every_n_bars;
}

}  // namespace

std::uint8_t clamp_beats(int beats) { return static_cast<std::uint8_t>(std::clamp(beats, 1, 12)); }

std::uint16_t clamp_step(int step) { return static_cast<std::uint16_t>(std::clamp(step, 1, 20)); }

std::uint16_t step_tempo(std::uint16_t tempo, std::uint16_t step, bool down) {
  const int t = std::clamp<int>(tempo, 40, 240);
  // Both inputs are brought into range before the sum, and the result again after it: 235 up by 10
  // gives 240, and 42 down by 5 gives 40.
  const int s = std::clamp<int>(step, 1, 20);
  return static_cast<std::uint16_t>(down ? std::max(t - s, 40) : std::min(t + s, 240));
}

std::uint32_t cycle_bar_index(double phase, const MetronomeConfig& settings) {
  const std::uint32_t bars = std::max<std::uint32_t>(pulse_cycle_bars(settings.pulse), 1);
  // Written as a negation so that NaN gives bar 0 as well.
  if (!(phase > 0)) return 0;
  const double bar = std::floor(phase * bars);
  // Phase 1 belongs to the last bar. In a four-bar cycle 0.6 gives floor(2.4), bar 2, and 1.0
  // gives bar 3 rather than 4.
  return bar >= bars ? bars - 1 : static_cast<std::uint32_t>(bar);
}

// Returns 0 when the trainer is off, 1 for a sounding bar and 2 for a silent one. Only the gap
// pattern can silence a bar here; a sparse anchor without gaps gives 1.
std::uint8_t pulse_bar_status(std::uint32_t bar, const PulseStrengtheningConfig& pulse) {
  if (pulse_trainer_off(pulse)) return 0;
  return bar_audible(bar, pulse) ? 1 : 2;
}

bool ramp_restart_needed(const MetronomeConfig& old, const MetronomeConfig& next) {
  return old.bpm != next.bpm || old.step != next.step || old.ramp.enabled != next.ramp.enabled ||
         old.ramp.stop_bpm != next.ramp.stop_bpm || old.ramp.direction != next.ramp.direction ||
         !(old.ramp.every == next.ramp.every);
}

bool click_restart_needed(const MetronomeConfig& old, const MetronomeConfig& next) {
  // Changes of tempo, sound or accent do not count here. Counts that the current kind leaves
  // unread do not either, as same_gaps and same_anchor skip them.
  return old.beats != next.beats || old.pulse.mute_glow_in_silence != next.pulse.mute_glow_in_silence ||
         !same_gaps(old.pulse.gap_pattern, next.pulse.gap_pattern) ||
         !same_anchor(old.pulse.sparse_anchor, next.pulse.sparse_anchor);
}

}  // namespace tolvarine::core
