#include <algorithm>
#include <cmath>

#include "tolvarine/core/ink/shapes.hpp"

namespace tolvarine::core {
namespace {

float distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

float line_distance(Point p, Point a, Point b) {
  const float len = distance(a, b);
  if (len <= 1e-9f) return distance(p, a);
  return std::abs((p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y)) / len;
}

Point along(Point from, Point to, float t) { return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)}; }

// One step of the Barry-Goldman pyramid: the point of [a, b] at t in [ta, tb],
// or a when the interval is empty.
Point blend(Point a, Point b, float t, float ta, float tb) {
  if (std::abs(tb - ta) <= 1e-12f) return a;
  return along(a, b, (t - ta) / (tb - ta));
}

}  // namespace

std::vector<Point> catmull_rom_polyline(std::span<const Point> p, float alpha, std::size_t subdivisions) {
  if (p.size() <= 1) return {p.begin(), p.end()};
  std::vector<Point> out;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Point p1 = p[i], p2 = p[i + 1];
    const Point p0 = i > 0 ? p[i - 1] : Point{2 * p1.x - p2.x, 2 * p1.y - p2.y};
    const Point p3 = i + 2 < n ? p[i + 2] : Point{2 * p2.x - p1.x, 2 * p2.y - p1.y};
    out.push_back(p1);
    if (subdivisions < 2) continue;
    auto knot = [alpha](Point a, Point b) {
      const float k = std::pow(distance(a, b), alpha);
      return k <= 1e-6f ? 0.001f : k;
    };
    const float t0 = 0, t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    for (std::size_t k = 1; k < subdivisions; ++k) {
      const float t = t1 + static_cast<float>(k) * (t2 - t1) / static_cast<float>(subdivisions);
      const Point a1 = t1 <= 1e-12f ? p0 : blend(p0, p1, t, t0, t1);
      const Point a2 = blend(p1, p2, t, t1, t2);
      const Point a3 = blend(p2, p3, t, t2, t3);
      const Point b1 = t2 <= 1e-12f ? a1 : blend(a1, a2, t, t0, t2);
      const Point b2 = blend(a2, a3, t, t1, t3);
      out.push_back(blend(b1, b2, t, t1, t2));
    }
  }
  out.push_back(p.back());
  return out;
}

std::vector<Point> smooth_ink_stroke(std::span<const Point> points) {
  if (points.size() <= 2) return {points.begin(), points.end()};
  std::vector<Point> r = resample_polyline(points, 4.0f);
  if (r.size() <= 2) return r;
  const std::vector<std::size_t> corners = find_corners(r, 0.25f, 2);
  const std::size_t last = r.size() - 1;
  // Each corner goes back to the drawn point near it that turns hardest.
  for (std::size_t c : corners) {
    const Point a = r[c >= 2 ? c - 2 : 0], b = r[std::min(c + 2, last)];
    float most = -1;
    std::optional<Point> sharp;
    for (Point q : points) {
      if (distance(q, r[c]) > 8.0f) continue;
      const float d = line_distance(q, a, b);
      if (d > most) {
        most = d;
        sharp = q;
      }
    }
    if (sharp) r[c] = *sharp;
  }
  auto is_corner = [&](std::size_t i) { return std::binary_search(corners.begin(), corners.end(), i); };
  for (int pass = 0; pass < 3; ++pass) {
    const std::vector<Point> before = r;
    for (std::size_t i = 1; i < last; ++i) {
      if (is_corner(i)) continue;
      r[i] = {(before[i - 1].x + 2 * before[i].x + before[i + 1].x) * 0.25f,
              (before[i - 1].y + 2 * before[i].y + before[i + 1].y) * 0.25f};
    }
  }
  std::vector<std::size_t> breaks = corners;
  breaks.push_back(last);
  std::vector<Point> out;
  std::size_t start = 0;
  for (std::size_t b : breaks) {
    if (b <= start) continue;
    const std::vector<Point> run = catmull_rom_polyline(std::span<const Point>(r).subspan(start, b - start + 1), 0.5f,
                                                        2);
    out.insert(out.end(), run.begin() + (out.empty() ? 0 : 1), run.end());
    start = b;
  }
  out.front() = points.front();
  out.back() = points.back();
  return out;
}

std::vector<Point> final_stroke_points(std::span<const Point> points, const std::optional<InkShape>& shape,
                                       const MagicPenSettings& settings) {
  if (shape && settings.shape_snapping) return shape->points;
  if (settings.smoothing) return smooth_ink_stroke(points);
  return {points.begin(), points.end()};
}

}  // namespace tolvarine::core
