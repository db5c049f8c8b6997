#pragma once
// The geometric tests of a note group's drawing (its stems, beams and the
// points beside them) and of a measure's left edge: the lines, segments and
// points that pass each. Page units unless said otherwise, y down.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "page/pass_records.hpp"
#include "pdf/vertical_lines.hpp"
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/page/products.hpp"

namespace tolvarine::score_reader {

// The lines, in glyph units, that stand at the staff's left edge (x times
// `sx` at most half a space right of it) with their middle strictly within a
// space of the staff's lines.
std::vector<StemLine> staff_start_lines(std::span<const StemLine> lines, float sx, float sy, const StaffLines& staff);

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

// `first` and then every point near neither `reference` nor any of `extra`:
// near is |dy| < h / 4 and |dx| * k < h.
std::vector<base::Point> points_apart(base::Point first, std::span<const base::Point> points, base::Point reference,
                                      std::span<const base::Point> extra, float h, float k);

// The y of every point 0.2 to 1 units `u` from `rx` horizontally and within
// lo - 0.4 space .. hi + 0.4 space.
std::vector<float> side_point_ys(std::span<const base::Point> points, float rx, float u, float lo, float hi,
                                 float space);

// The upright segments at least 0.2 `width` from both `xa` and `xb` and 0.2
// to 1 units `u` from `rx`.
std::vector<PageSegment> side_vertical_lines(std::span<const PageSegment> segments, float xa, float xb, float width,
                                             float rx, float u);

// The y at `xe` of every segment reaching `xt` (within half a unit of its
// ends) when that y lies within 2.5 spaces of `yr` and within 0.6 space of
// the range ya..yb; a segment under 0.001 wide gives its middle.
std::vector<float> segment_ys_at(std::span<const PageSegment> segments, float xt, float xe, float yr, float space,
                                 float ya, float yb);

// x times `sx` of every line, in glyph units, whose scaled form (x, top,
// bottom) the test accepts.
std::vector<float> accepted_line_xs(std::span<const StemLine> lines, float sx, float sy,
                                    const std::function<bool(const StemLine&)>& accepts);

}  // namespace tolvarine::score_reader
