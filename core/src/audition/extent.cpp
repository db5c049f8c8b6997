/*
 * Measures note spans and boxes: one function finds the group nearest to a position and returns
 * the outer edges of that whole group, the other fits a box into a picture whose longer side is
 * 512.
 */
#include "tolvarine/core/audition/extent.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core::audition {

std::pair<float, float> nearest_group_extent(std::span<const GroupedSpan> spans, float x) {
  const auto distance = [x](const GroupedSpan& s) { return x < s.start ? s.start - x : x > s.end ? x - s.end : 0.0f; };
  // A span with a NaN bound has no distance and is never the nearest.
  const GroupedSpan* nearest = nullptr;
  // Strict less-than keeps the earlier span on a tie. With spans 0 to 2 and 5 to 6 and x = 4, the
  // distances are 2 and 1, so the second wins.
  for (const GroupedSpan& s : spans)
    if (!std::isnan(s.start) && !std::isnan(s.end) && (!nearest || distance(s) < distance(*nearest))) nearest = &s;
  if (!nearest) return {x, x};
  float low = NAN, high = NAN;
  for (const GroupedSpan& s : spans) {
    if (s.group != nearest->group) continue;
    if (!std::isnan(s.start)) low = std::isnan(low) ? s.start : std::min(low, s.start);
    if (!std::isnan(s.end)) high = std::isnan(high) ? s.end : std::max(high, s.end);
  }
  return {std::isnan(low) ? x : low, std::isnan(high) ? x : high};
}

std::pair<std::uint32_t, std::uint32_t> verdict_picture_size(float x0, float y0, float x1, float y1,
                                                             float width_factor) {
  const double w = std::max(static_cast<double>(x1 - x0) * width_factor, 0.000001);
  const double h = std::max(static_cast<double>(y1 - y0), 0.000001);
  // The tiny floor above keeps this division off zero. A box 0.5 wide and 0.1 high with factor 1
  // gets scale 1024, giving 512 by 102.
  const double scale = 512 / std::max(w, h);
  const auto side = [](double v) {
    // Casting NaN or infinity to an integer is undefined, so such a side becomes 1.
    if (!std::isfinite(v)) return std::uint32_t{1};
    return static_cast<std::uint32_t>(std::clamp(std::round(v), 1.0, 512.0));
  };
  return {side(w * scale), side(h * scale)};
}

}  // namespace tolvarine::core::audition
