/*
 * Builds the patch that draws a new slur between two heads on one staff. The curve is a parabola
 * added to the straight line between the ends, raised until it passes the heads in between, then
 * traced twice as short line segments that become the patch's redraw. Page y grows downwards, so a
 * slur above has a negative direction.
 */
#include "tolvarine/core/patch_engine/slur_patches.hpp"

#include <algorithm>
#include <limits>

namespace tolvarine::core {

std::array<Point, kSlurCurvePoints> slur_curve_points(float left_x, float left_y, float right_y, float width,
                                                      float amplitude, float dir) {
  std::array<Point, kSlurCurvePoints> points{};
  for (std::size_t i = 0; i < kSlurCurvePoints; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kSlurCurvePoints - 1);
    // The term 4t(1-t) is 0 at both ends and 1 at t = 0.5, so the amplitude is the full bulge at
    // mid-width: t = 0.25 gets 0.75 of it.
    points[i] = {left_x + t * width, left_y + (right_y - left_y) * t + 4 * t * (1 - t) * amplitude * dir};
  }
  return points;
}

std::vector<LineSegment> polyline_segments(std::span<const Point> points) {
  std::vector<LineSegment> out;
  for (std::size_t i = 1; i < points.size(); ++i)
    out.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
  return out;
}

std::optional<ScorePatch> slur_patch(const score_reader::PageNotation& page, float aspect, const SlurPlace& place,
                                     Point first, Point second, bool above, std::string patch_id) {
  // The page number must fit the 16-bit page_index it is cast to below.
  if (place.staff >= page.staves.size() || place.page > 65535) return std::nullopt;
  if (!(aspect > 0)) aspect = 1;
  const score_reader::Staff& staff = page.staves[place.staff];
  const float s = staff_space_of(staff);
  const float sx = s / aspect;
  const Point left = second.x < first.x ? second : first;
  const Point right = second.x < first.x ? first : second;
  const float width = right.x - left.x;
  // Written as a negation so that a NaN width is refused too; past here the division by width is
  // valid.
  if (!(width >= sx)) return std::nullopt;
  const float dir = above ? -1.0f : 1.0f;
  const float yl = left.y + dir * 0.7f * s;
  const float yr = right.y + dir * 0.7f * s;

  // The height that takes the curve 0.7 s beyond every head between the ends.
  float clearance = 0;
  auto clear = [&](Point head) {
    // Heads within half a space of an end are skipped, which keeps t off 0 and 1, where the
    // divisor below vanishes.
    if (!(head.x > left.x + sx / 2 && head.x < right.x - sx / 2)) return;
    const float t = (head.x - left.x) / width;
    // A head one space above the chord's heads at t = 0.25 needs 1 / 0.75, about 1.33 spaces of
    // amplitude.
    const float need = (head.y + dir * 0.7f * s - (yl + (yr - yl) * t)) * dir / (4 * t * (1 - t));
    clearance = std::max(clearance, need);
  };
  for (const auto& m : page.measures) {
    if (m.staff != place.staff) continue;
    const score_reader::MeasureMusic* music = measure_notes(m);
    if (music)
      for (Point h : music->heads) clear(h);
    for (Point h : m.left_out) clear(h);
  }
  const float natural = std::clamp(width / (4 * sx), 0.6f, 2.0f) * s;
  // The extra 0.1 s lets the inner curve, flatter by that much, clear the heads as well. The cap
  // of 6 s wins over clearance.
  const float amplitude = std::min(6 * s, std::max(natural, clearance + 0.1f * s));

  const auto outer = slur_curve_points(left.x, yl, yr, width, amplitude, dir);
  const auto inner = slur_curve_points(left.x, yl, yr, width, amplitude - 0.1f * s, dir);
  std::vector<LineSegment> redraw = polyline_segments(outer);
  for (const LineSegment& seg : polyline_segments(inner)) redraw.push_back(seg);
  float top = std::numeric_limits<float>::infinity(), bottom = -top;
  for (const LineSegment& seg : redraw) {
    top = std::min({top, seg[1], seg[3]});
    bottom = std::max({bottom, seg[1], seg[3]});
  }

  ScorePatch p;
  p.patch_id = std::move(patch_id);
  p.page_index = static_cast<std::uint16_t>(place.page);
  p.measure_index = place.measure;
  p.bar_number = place.bar;
  p.bounding_box = {left.x, top, width, bottom - top};
  p.operation = patch_operation::InsertSlur{};
  p.glyph_type = glyph_type::Slur{};
  p.glyph_origin = {left.x, yl};
  p.staff_space = s;
  p.staff_top = staff.top;
  p.redraw = std::move(redraw);
  return p;
}

}  // namespace tolvarine::core
