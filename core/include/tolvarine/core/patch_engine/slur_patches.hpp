#pragma once
// A slur the reader missed, drawn from note to note: an InsertSlur patch
// whose redraw list holds two parabolic arcs (outer, then inner) shaped to
// clear the note heads between its ends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/patch_engine/note_patches.hpp"

namespace tolvarine::core {

// Where a slur stands: page, measure on that page, staff, bar number.
struct SlurPlace {
  std::uint64_t page = 0, measure = 0, staff = 0, bar = 0;
  friend bool operator==(const SlurPlace&, const SlurPlace&) = default;
};

inline constexpr std::size_t kSlurCurvePoints = 17;

// None when the staff is not on the page, the page index does not fit in
// 16 bits, or the ends are less than one staff space apart along x.
std::optional<ScorePatch> slur_patch(const score_reader::PageNotation& page, float aspect, const SlurPlace& place,
                                     Point first, Point second, bool above, std::string patch_id);

// The 17 points of a parabola from (left_x, left_y) to (left_x + width,
// right_y) bulging `amplitude` beyond the chord in direction `dir` (-1 up).
std::array<Point, kSlurCurvePoints> slur_curve_points(float left_x, float left_y, float right_y, float width,
                                                      float amplitude, float dir);
// The segments between consecutive points.
std::vector<LineSegment> polyline_segments(std::span<const Point> points);

}  // namespace tolvarine::core
