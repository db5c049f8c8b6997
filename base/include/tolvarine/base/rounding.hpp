#pragma once
// Rounding a float to an integer the way page geometry needs it.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tolvarine::base {

// v rounded half away from zero to a signed 32-bit integer: NaN gives 0 and
// values beyond the range give the nearest end of it.
inline std::int32_t round_to_i32(double v) noexcept {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

}  // namespace tolvarine::base
