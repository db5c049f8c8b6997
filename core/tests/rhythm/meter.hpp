#pragma once
// A ruler's settings of a bar: beats and subdivision, the rest default.

#include <cstdint>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core::test {

inline MetricRulerConfig meter(std::uint8_t beats, Subdivision subdivision = Subdivision::Quarter) {
  MetricRulerConfig c;
  c.num_beats = beats;
  c.subdivision = subdivision;
  return c;
}

}  // namespace tolvarine::core::test
