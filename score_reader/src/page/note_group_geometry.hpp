#pragma once
// The geometric tests of a note group's drawing (its stems, beams and the
// points beside them): the segments and points that pass each. Page units,
// y down.

#include <cstddef>
#include <span>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/page/products.hpp"

namespace tolvarine::score_reader {

// What a flat segment is tested against: the reference x, the group's
// width, the staff space, three heights a < b < c of the group and its points.
struct FlatSegmentContext {
  float x = 0;
  float width = 0;
  float space = 0;
  float a = 0, b = 0, c = 0;
  std::span<const base::Point> points;
};
// Whether a segment is set aside: sloped (or NaN), missing the reference x,
// longer than four widths, or, on its side of the group, with a point within
// six spaces beyond it; otherwise unless it lies in the group's band.
bool flat_segment_test(const PageSegment& segment, const FlatSegmentContext& context);

// The y of every point 0.2 to 1 units `u` from `rx` horizontally and within
// lo - 0.4 space .. hi + 0.4 space.
std::vector<float> side_point_ys(std::span<const base::Point> points, float rx, float u, float lo, float hi,
                                 float space);

// The upright segments at least 0.2 `width` from both `xa` and `xb` and 0.2
// to 1 units `u` from `rx`.
std::vector<PageSegment> side_vertical_lines(std::span<const PageSegment> segments, float xa, float xb, float width,
                                             float rx, float u);

}  // namespace tolvarine::score_reader
