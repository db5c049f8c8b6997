#pragma once
// Small vector arithmetic shared by the guide and hairpin layouts, in single
// precision as the painter and the PDF export both compute it.

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core::markup_detail {

struct V {
  float x = 0, y = 0;
  V operator+(V o) const { return {x + o.x, y + o.y}; }
  V operator-(V o) const { return {x - o.x, y - o.y}; }
  V operator*(float s) const { return {x * s, y * s}; }
  V operator/(float s) const { return {x / s, y / s}; }
  float length() const { return std::sqrt(x * x + y * y); }
  ShapePoint shape() const { return {x, y}; }
};

// An open chevron of length h ending at the tip, solid, width w.
inline ShapeLine chevron(V tip, V u, V n, float h, float w) {
  const V b = tip - u * h;
  return {{(b + n * (h / 2)).shape(), tip.shape(), (b - n * (h / 2)).shape()}, w, false};
}

inline float distance(ShapePoint a, ShapePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// To the nearest point of the segment; a segment of no length is its first point.
inline float segment_distance(ShapePoint q, ShapePoint a, ShapePoint b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float s = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return distance(q, {a.x + s * dx, a.y + s * dy});
}

// Whether q lies within half a line's width plus `reach` of any line (of its
// point, for a line of one point).
inline bool near_lines(const DiagramShapes& shapes, ShapePoint q, float reach) {
  for (const auto& line : shapes.lines) {
    const float r = line.width * 0.5f + reach;
    if (line.points.size() == 1 && distance(q, line.points[0]) <= r) return true;
    for (std::size_t i = 1; i < line.points.size(); ++i)
      if (segment_distance(q, line.points[i - 1], line.points[i]) <= r) return true;
  }
  return false;
}

// A stable sort of the short lists of marks (dots, brackets, notches) that
// needs no buffer.
template <class It, class Less>
void insertion_sort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = first + 1; i != last; ++i)
    for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

// NaN stays NaN, as std::clamp leaves it.
inline float clamp_unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The clamped pointer once it lies 6 pixels or more from the start; nothing
// before (and for a distance that is not a number).
inline std::optional<Point> free_guide_end(Point start, Point pointer, float page_width, float page_height) {
  const Point c{clamp_unit(pointer.x), clamp_unit(pointer.y)};
  const float dx = (c.x - start.x) * page_width, dy = (c.y - start.y) * page_height;
  if (!(std::sqrt(dx * dx + dy * dy) >= 6)) return std::nullopt;
  return c;
}

}  // namespace tolvarine::core::markup_detail
