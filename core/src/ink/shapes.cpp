#include "tolvarine/core/ink/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {
namespace {

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
float length(Point v) { return std::hypot(v.x, v.y); }

// Distance of p from the line through a and b, signed by the side; the
// distance from a when the line has no direction.
float signed_line_distance(Point p, Point a, Point b) {
  const float len = length(b - a);
  if (len <= 1e-9f) return length(p - a);
  return ((p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y)) / len;
}
float line_distance(Point p, Point a, Point b) { return std::abs(signed_line_distance(p, a, b)); }

float max_line_distance(std::span<const Point> points, Point a, Point b) {
  float most = 0;
  for (Point p : points) {
    const float d = line_distance(p, a, b);
    if (d > most) most = d;  // a NaN never replaces
  }
  return most;
}

float polyline_length(std::span<const Point> points) {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
  return total;
}

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

std::optional<InkShape> line_shape(std::span<const Point> r, Point s, Point e, float chord, bool snap_to_45) {
  if (max_line_distance(r, s, e) / chord > 0.07f) return std::nullopt;
  Point end = e;
  if (snap_to_45) {
    const double a = std::atan2(double(e.y) - s.y, double(e.x) - s.x) * 57.29577951308232;
    const double q = std::round(a / 45.0);
    if (std::abs(a - 45.0 * q) <= 5.0) {
      const double theta = 45.0 * q;
      const double rad = theta / 57.29577951308232;
      end = {s.x + static_cast<float>(chord * std::cos(rad)), s.y + static_cast<float>(chord * std::sin(rad))};
      const double turn = std::fmod(theta, 180.0);
      if (turn == 0) end.y = s.y;
      if (std::abs(turn) == 90) end.x = s.x;
    }
  }
  return InkShape{InkShapeKind::Line, {s, end}};
}

std::optional<InkShape> hairpin_shape(std::span<const Point> r, Point s, Point e) {
  std::size_t k = 0;
  float most = -1;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const float d = line_distance(r[i], s, e);
    if (d > most) {
      most = d;
      k = i;
    }
  }
  if (k == 0 || k + 1 >= r.size()) return std::nullopt;
  const Point apex = r[k];
  const float l1 = length(apex - s), l2 = length(apex - e);
  if (l1 < 15 || l2 < 15) return std::nullopt;
  const float ratio = l1 / l2;
  if (ratio < 0.6f || ratio > 1.6f) return std::nullopt;
  const Point u = s - apex, v = e - apex;
  const float cosine = std::clamp((u.x * v.x + u.y * v.y) / (l1 * l2), -1.0f, 1.0f);
  const float phi = std::acos(cosine) * 57.29578f;
  if (phi < 15 || phi > 55) return std::nullopt;
  if (max_line_distance(r.subspan(0, k + 1), s, apex) > 0.1f * l1) return std::nullopt;
  if (max_line_distance(r.subspan(k), apex, e) > 0.1f * l2) return std::nullopt;
  InkShapeKind kind;
  if (apex.x < std::min(s.x, e.x)) kind = InkShapeKind::Crescendo;
  else if (apex.x > std::max(s.x, e.x)) kind = InkShapeKind::Decrescendo;
  else return std::nullopt;
  const float m = (l1 + l2) / 2;
  const float h = phi / 2 * 0.017453292f;
  const float dx = kind == InkShapeKind::Crescendo ? m * std::cos(h) : -m * std::cos(h);
  float dy = m * std::sin(h);
  if (apex.y > s.y || (apex.y == s.y && e.y > apex.y)) dy = -dy;
  return InkShape{kind, {{apex.x + dx, apex.y + dy}, apex, {apex.x + dx, apex.y - dy}}};
}

std::optional<InkShape> arc_shape(std::span<const Point> r, Point s, Point e, float chord) {
  std::vector<float> d(r.size());
  std::size_t f = 0;
  float most = -1;
  for (std::size_t i = 0; i < r.size(); ++i) {
    d[i] = signed_line_distance(r[i], s, e);
    if (std::abs(d[i]) > most) {
      most = std::abs(d[i]);
      f = i;
    }
  }
  const float h = std::abs(d[f]);
  if (!(h / chord >= 0.05f) || f == 0 || f + 1 >= r.size() || h / chord > 0.65f) return std::nullopt;
  const float g = d[f] > 0 ? 1.0f : -1.0f;
  const float slack = std::max(0.05f * h, 1.0f);
  for (float di : d)
    if (di * g < -slack) return std::nullopt;
  float high = 0;
  for (std::size_t i = 0; i <= f; ++i) {
    high = std::max(high, d[i] * g);
    if (high - d[i] * g > 0.15f * h) return std::nullopt;
  }
  float low = h;
  for (std::size_t i = f; i < r.size(); ++i) {
    low = std::min(low, d[i] * g);
    if (d[i] * g - low > 0.15f * h) return std::nullopt;
  }
  if (!find_corners(r, 0.25f, 2).empty()) return std::nullopt;
  const Point w = r[f];
  const Point c{2 * w.x - (s.x + e.x) / 2, 2 * w.y - (s.y + e.y) / 2};
  std::vector<Point> curve;
  curve.reserve(129);
  for (int i = 0; i <= 128; ++i) {
    const float t = static_cast<float>(i) / 128.0f;
    const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), q = t * t;
    curve.push_back({a * s.x + b * c.x + q * e.x, a * s.y + b * c.y + q * e.y});
  }
  return InkShape{InkShapeKind::Arc, resample_by_count(curve, 16)};
}

}  // namespace

std::optional<InkShape> recognize_ink_shape(std::span<const Point> points, bool snap_to_45) {
  if (points.empty()) return std::nullopt;
  const Point s = points.front(), e = points.back();
  const std::vector<Point> r = resample_polyline(points, 4.0f);
  if (r.size() < 3 || polyline_length(r) < 15) return std::nullopt;
  const float chord = length(e - s);
  if (chord >= 15)
    if (auto line = line_shape(r, s, e, chord, snap_to_45)) return line;
  if (auto hairpin = hairpin_shape(r, s, e)) return hairpin;
  if (chord >= 15) return arc_shape(r, s, e, chord);
  return std::nullopt;
}

std::vector<Point> resample_polyline(std::span<const Point> points, float spacing) {
  if (points.empty()) return {};
  if (points.size() == 1 || spacing <= 0 || polyline_length(points) <= 1e-6f) return {points.front()};
  std::vector<Point> out{points.front()};
  float travelled = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Point from = points[i - 1];
    const Point to = points[i];
    float rest = length(to - from);
    if (rest == 0) continue;
    while (travelled + rest >= spacing) {
      const float step = spacing - travelled;
      from = lerp(from, to, step / rest);
      out.push_back(from);
      rest -= step;
      travelled = 0;
    }
    travelled += rest;
  }
  const Point last = points.back();
  if (length(last - out.back()) <= 1e-6f) out.back() = last;
  else if (travelled < spacing * 0.25f && out.size() > 1) out.back() = last;
  else out.push_back(last);
  return out;
}

std::vector<std::size_t> find_corners(std::span<const Point> points, float threshold, std::size_t window) {
  const std::size_t w = std::max<std::size_t>(window, 1), n = points.size();
  if (2 * w >= n) return {};
  std::vector<float> turn(n, 1.0f);
  for (std::size_t i = w; i < n - w; ++i) {
    const Point a = points[i] - points[i - w], b = points[i + w] - points[i];
    const float la = length(a), lb = length(b);
    if (la > 1e-6f && lb > 1e-6f) turn[i] = (a.x * b.x + a.y * b.y) / (la * lb);
  }
  std::vector<std::size_t> corners;
  for (std::size_t i = w; i < n - w; ++i) {
    if (!(turn[i] < threshold)) continue;
    bool corner = true;
    for (std::size_t j = i >= w ? i - w : 0; j < i && corner; ++j) corner = turn[i] < turn[j];
    for (std::size_t j = i + 1; j <= std::min(i + w, n - 1) && corner; ++j) corner = turn[i] <= turn[j];
    if (corner) corners.push_back(i);
  }
  return corners;
}

std::vector<Point> resample_by_count(std::span<const Point> points, std::size_t count) {
  if (points.size() <= 1 || count <= 1) return {points.begin(), points.end()};
  std::vector<float> at(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + length(points[i] - points[i - 1]);
  const float total = at.back();
  if (total <= 0) return std::vector<Point>(count, points.front());
  std::vector<Point> out{points.front()};
  std::size_t seg = 0;
  for (std::size_t j = 1; j + 1 < count; ++j) {
    const float target = static_cast<float>(j) * total / static_cast<float>(count - 1);
    while (seg + 2 < points.size() && at[seg + 1] < target) ++seg;
    const float span = at[seg + 1] - at[seg];
    out.push_back(span > 0 ? lerp(points[seg], points[seg + 1], (target - at[seg]) / span) : points[seg]);
  }
  out.push_back(points.back());
  return out;
}

namespace {
struct Recognise {
  std::optional<InkShape> operator()(std::span<const Point> points, bool snap) const {
    return recognize_ink_shape(points, snap);
  }
};
}  // namespace

std::optional<InkShape> smart_ink_recognize_on_hold(SmartInkTracker& tracker, double now) {
  return smart_ink_recognize_on_hold(tracker, now, Recognise{});
}
void begin_smart_ink(SmartInkTracker& tracker, float x, float y, double time) {
  hold_tracker_begin(tracker, x, y, time);
}
void push_smart_ink_sample(SmartInkTracker& tracker, float x, float y, double time) {
  hold_tracker_add_point(tracker, x, y, time, Recognise{});
}
std::optional<InkShape> finish_smart_ink(SmartInkTracker& tracker, std::optional<Point> last, double time) {
  return hold_tracker_finish(tracker, last, time, Recognise{});
}

}  // namespace tolvarine::core
