#pragma once
// Small vector arithmetic shared by the guide and hairpin layouts, in single
// precision as the painter and the PDF export both compute it.

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/core/markup_diagram_shapes.hpp"
#include "tolvarine/core/records.hpp"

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
