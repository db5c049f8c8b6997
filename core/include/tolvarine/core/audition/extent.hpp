#pragma once
// The passage around a played position, and the size of a bar's picture
// sent with a verdict.

#include <cstdint>
#include <span>
#include <utility>

namespace tolvarine::core::audition {

// A span of a group of spans (a staff's bars, a system's), in order.
struct GroupedSpan {
  std::uint64_t group = 0;
  float start = 0, end = 0;
};
// The smallest start and the largest end of the group whose span is nearest
// `x` (the first of equally near ones; a span with a not-a-number bound is
// never the nearest, and such bounds are left out); (x, x) without spans.
std::pair<float, float> nearest_group_extent(std::span<const GroupedSpan> spans, float x);

// The picture of the rectangle (page fractions, its width scaled by
// `width_factor`) at 512 pixels along its longer side; each side 1 to 512.
std::pair<std::uint32_t, std::uint32_t> verdict_picture_size(float x0, float y0, float x1, float y1,
                                                             float width_factor);

}  // namespace tolvarine::core::audition
