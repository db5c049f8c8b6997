/*
 * Works out the edge glow for a point in the pulse cycle. The phase becomes a position in beats,
 * whose whole part names the beat and whose fraction gives the time since it began. The same bar
 * and beat tests that place the clicks can hide the glow, which otherwise fades within 180 ms.
 */
#include "tolvarine/core/metronome/glow.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/metronome/pattern.hpp"

namespace tolvarine::core {

std::optional<BeatGlow> beat_glow(double phase, const MetronomeConfig& raw) {
  const MetronomeConfig config = sanitize_metronome_config(raw);
  const PulseStrengtheningConfig& pulse = config.pulse;
  const std::uint32_t beats = config.beats;
  const std::uint32_t cycle_beats = std::uint32_t{pulse_cycle_bars(pulse)} * beats;
  const bool follow_offbeats = pulse.mute_glow_in_silence &&
                               pulse.sparse_anchor.kind == SparseAnchorMode::Kind::OffbeatsOnly;

  const double at = std::isnan(phase) ? 0.0 : std::clamp(phase, 0.0, 1.0);
  // For offbeat clicks the position moves back half a beat, so each glow starts with its click.
  // Phase 0 then falls below zero and wraps to half a beat before the cycle's end.
  double y = std::fmod(at * cycle_beats - (follow_offbeats ? 0.5 : 0.0), cycle_beats);
  if (y < 0) y += cycle_beats;
  if (y >= cycle_beats) y = 0;  // a negative remainder that rounds up to the cycle
  const std::uint32_t i = std::min(static_cast<std::uint32_t>(y), cycle_beats - 1);
  const std::uint32_t bar = i / beats;
  const std::uint32_t j = i % beats;
  if (pulse.mute_glow_in_silence && (!bar_audible(bar, pulse) || !beat_clicks(pulse.sparse_anchor, beats, j, bar)))
    return std::nullopt;

  const double age_ms = std::trunc((y - i) * 60000.0 / config.bpm);
  if (age_ms >= 180) return std::nullopt;
  // At 120 bpm, position 2.2 is about 100 ms into beat 2: base is about 0.44, the intensity 0.2,
  // and the left edge lights.
  const double base = 1.0 - age_ms / 180.0;
  BeatGlow glow;
  // A downbeat lights all four edges and more strongly; offbeats have no such accent, so there
  // beat 0 is treated as a plain left beat.
  if (j == 0 && !follow_offbeats) {
    glow.intensity = static_cast<float>(base * 0.75);
    glow.left = glow.right = glow.top = glow.bottom = true;
  } else {
    glow.intensity = static_cast<float>(base * 0.45);
    glow.left = j % 2 == 0;
    glow.right = !glow.left;
  }
  return glow;
}

}  // namespace tolvarine::core
