/*
 * Works out the tempo of a metronome that ramps up or down in steps, and maps a head tilt
 * sensitivity to its fixed threshold numbers.
 */
#include "tolvarine/core/metronome/tempo.hpp"

#include <algorithm>

namespace tolvarine::core {

std::uint16_t ramp_bpm(std::uint16_t bpm, std::uint16_t step, const TempoRamp& ramp, std::uint32_t bars,
                       std::uint64_t elapsed_ms) {
  const std::uint64_t start = std::clamp<std::uint16_t>(bpm, 40, 240);
  if (!ramp.enabled) return static_cast<std::uint16_t>(start);
  const std::uint64_t every = std::max<std::uint16_t>(ramp.every.count, 1);
  // Only whole intervals count: from 100 bpm with step 5 every 4 bars, a bar count of 9 gives 2
  // steps and 110 bpm.
  const std::uint64_t steps = ramp.every.unit == RampEvery::Unit::Bars ? bars / every : elapsed_ms / (every * 1000);
  const std::uint64_t per_step = std::clamp<std::uint16_t>(step, 1, 20);
  // steps < 2^64 / 1000, so the product cannot wrap.
  const std::uint64_t change = std::min<std::uint64_t>(steps * per_step, 65535);
  const std::uint64_t stop = std::clamp<std::uint16_t>(ramp.stop_bpm, 40, 240);
  std::uint64_t out = start;
  if (ramp.direction == RampDirection::Up && start < stop) out = std::min(start + change, stop);
  // Taking at most `start` away keeps the unsigned subtraction from wrapping below zero. A stop on
  // the wrong side of the start leaves the tempo unchanged.
  if (ramp.direction == RampDirection::Down && stop < start) out = std::max(start - std::min(change, start), stop);
  return static_cast<std::uint16_t>(out);
}

HeadTiltThresholds head_tilt_thresholds(Sensitivity sensitivity) {
  switch (sensitivity) {
    case Sensitivity::Low: return {18, 8, 400, 1200};
    case Sensitivity::High: return {8, 4, 150, 800};
    case Sensitivity::Medium: break;
  }
  return {12, 6, 250, 1000};
}

}  // namespace tolvarine::core
