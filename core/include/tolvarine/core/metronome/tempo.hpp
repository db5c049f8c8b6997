#pragma once
// The metronome's tempo over time: the tempo ramp, and the head-tilt steps'
// thresholds for each head sensitivity.

#include <cstdint>

#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::core {

// The tempo after `bars` bars and `elapsed_ms` milliseconds of a ramp that
// started at `bpm`: one `step` for every completed interval of the ramp's
// `every`, never past its stop tempo and never away from it. Tempi are
// brought to 40..240, the step to 1..20 and an interval count of 0 to 1.
std::uint16_t ramp_bpm(std::uint16_t bpm, std::uint16_t step, const TempoRamp& ramp, std::uint32_t bars,
                       std::uint64_t elapsed_ms);

// How large and how long a head tilt must be to step the tempo.
struct HeadTiltThresholds {
  float trigger_degrees = 0;        // head pitch from rest that makes a tilt
  float neutral_degrees = 0;        // band around rest the head must come back to
  std::uint32_t hold_ms = 0;        // how long a tilt must last before it steps
  std::uint32_t refractory_ms = 0;  // after a step, before the next one
  friend bool operator==(const HeadTiltThresholds&, const HeadTiltThresholds&) = default;
};

HeadTiltThresholds head_tilt_thresholds(Sensitivity sensitivity);

}  // namespace tolvarine::core
