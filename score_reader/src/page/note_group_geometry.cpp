#include "page/note_group_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

std::vector<StemLine> staff_start_lines(std::span<const StemLine> lines, float sx, float sy, const StaffLines& staff) {
  std::vector<StemLine> out;
  for (const StemLine& l : lines) {
    const float middle = (l.top + l.bottom) / 2 * sy;
    if (l.x * sx <= staff.x0 + 0.5f * staff.space && staff.top - staff.space < middle &&
        middle < staff.bottom + staff.space)
      out.push_back(l);
  }
  return out;
}

bool flat_segment_test(const PageSegment& s, const FlatSegmentContext& k) {
  if (!(s.y0 == s.y1)) return true;
  if (s.x0 > k.x || k.x > s.x1 || s.x1 - s.x0 > 4 * k.width) return true;
  const float g = 0.3f * k.space, y = s.y0;
  const bool above = y > k.a + g && y <= k.b + g;
  const bool keep = above || (y < k.c - g && y >= k.b - g);
  const bool beyond = std::any_of(k.points.begin(), k.points.end(), [&](const base::Point& p) {
    if (!(s.x0 <= p.x && p.x <= s.x1)) return false;
    return above ? (y - g <= p.y && p.y <= y + 6 * k.space) : (y - 6 * k.space <= p.y && p.y <= y + g);
  });
  if (beyond) return true;
  return !keep;
}

std::vector<base::Point> points_apart(base::Point first, std::span<const base::Point> points, base::Point reference,
                                      std::span<const base::Point> extra, float h, float k) {
  const auto near = [&](const base::Point& p, const base::Point& r) {
    return std::fabs(p.y - r.y) < 0.25f * h && std::fabs(p.x - r.x) * k < h;
  };
  std::vector<base::Point> out{first};
  for (const base::Point& p : points)
    if (!near(p, reference) &&
        std::none_of(extra.begin(), extra.end(), [&](const base::Point& e) { return near(p, e); }))
      out.push_back(p);
  return out;
}

namespace {

bool beside(float x, float rx, float u) {
  const float d = std::fabs(x - rx) / u;
  return 0.2f <= d && d <= 1.0f;
}

}  // namespace

std::vector<float> side_point_ys(std::span<const base::Point> points, float rx, float u, float lo, float hi,
                                 float space) {
  std::vector<float> out;
  for (const base::Point& p : points)
    if (beside(p.x, rx, u) && lo - 0.4f * space <= p.y && p.y <= hi + 0.4f * space) out.push_back(p.y);
  return out;
}

std::vector<PageSegment> side_vertical_lines(std::span<const PageSegment> segments, float xa, float xb, float width,
                                             float rx, float u) {
  std::vector<PageSegment> out;
  for (const PageSegment& s : segments)
    if (s.x0 == s.x1 && std::fabs(s.x0 - xa) >= 0.2f * width && std::fabs(s.x0 - xb) >= 0.2f * width &&
        beside(s.x0, rx, u))
      out.push_back(s);
  return out;
}

std::vector<float> segment_ys_at(std::span<const PageSegment> segments, float xt, float xe, float yr, float space,
                                 float ya, float yb) {
  std::vector<float> out;
  const float lo = std::min(ya, yb) - 0.6f * space, hi = std::max(ya, yb) + 0.6f * space;
  for (const PageSegment& s : segments) {
    if (!(s.x0 - 0.5f <= xt && xt <= s.x1 + 0.5f)) continue;
    const float y = std::fabs(s.x1 - s.x0) < 0.001f ? (s.y0 + s.y1) / 2
                                                    : s.y0 + (xe - s.x0) * (s.y1 - s.y0) / (s.x1 - s.x0);
    if (std::fabs(y - yr) <= 2.5f * space && lo <= y && y <= hi) out.push_back(y);
  }
  return out;
}

std::vector<float> accepted_line_xs(std::span<const StemLine> lines, float sx, float sy,
                                    const std::function<bool(const StemLine&)>& accepts) {
  std::vector<float> out;
  for (const StemLine& l : lines) {
    const StemLine scaled{l.x * sx, std::min(l.top, l.bottom) * sy, std::max(l.top, l.bottom) * sy};
    if (accepts(scaled)) out.push_back(scaled.x);
  }
  return out;
}

}  // namespace tolvarine::score_reader
