/*
 * Sorts out which segments and points near a note group matter to it, by distances measured in the
 * group's own width and staff space. The functions are pure, and the two side selections share one
 * test of horizontal distance.
 */
#include "page/note_group_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

bool flat_segment_test(const PageSegment& s, const FlatSegmentContext& k) {
  // Written as a negated equality so that a NaN height is set aside too.
  if (!(s.y0 == s.y1)) return true;
  if (s.x0 > k.x || k.x > s.x1 || s.x1 - s.x0 > 4 * k.width) return true;
  const float g = 0.3f * k.space, y = s.y0;
  // With a = 40, b = 60 and space 10, g is 3 and heights over 43 up to 63 count.
  const bool above = y > k.a + g && y <= k.b + g;
  const bool keep = above || (y < k.c - g && y >= k.b - g);
  // A point further out on the same side also needs this line, so it is set aside even when it
  // lies in the band.
  const bool beyond = std::any_of(k.points.begin(), k.points.end(), [&](const base::Point& p) {
    if (!(s.x0 <= p.x && p.x <= s.x1)) return false;
    return above ? (y - g <= p.y && p.y <= y + 6 * k.space) : (y - 6 * k.space <= p.y && p.y <= y + g);
  });
  if (beyond) return true;
  return !keep;
}

namespace {

// The lower bound leaves out whatever sits on rx itself: a head's centre lies to the side of its
// stem, not on it.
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

}  // namespace tolvarine::score_reader
