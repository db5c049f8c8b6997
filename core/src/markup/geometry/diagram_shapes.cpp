/*
 * Finds the box around a diagram by growing one running box over its rectangles, lines, dots and
 * labels.
 */
#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/base/unicode.hpp"

#include <cmath>
#include <limits>

#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::core {

namespace {
// Starts inside out, so the first shape added sets all four sides without a separate flag.
struct Grow {
  ShapeBounds b{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // std::fmin and std::fmax ignore a NaN operand.
  void add(float x0, float y0, float x1, float y1) {
    b.min_x = std::fmin(b.min_x, x0);
    b.min_y = std::fmin(b.min_y, y0);
    b.max_x = std::fmax(b.max_x, x1);
    b.max_y = std::fmax(b.max_y, y1);
  }
};
}  // namespace

ShapeBounds piano_layout_bounds(const DiagramShapes& shapes) {
  Grow g;
  for (const ShapeRect& r : shapes.rects) {
    // Each corner is added as both minimum and maximum, so a rectangle with swapped corners is
    // still covered.
    g.add(r.min_x, r.min_y, r.min_x, r.min_y);
    g.add(r.max_x, r.max_y, r.max_x, r.max_y);
  }
  for (const ShapeLine& l : shapes.lines) {
    const float h = l.width * 0.5f;
    for (const ShapePoint& p : l.points) g.add(p.x - h, p.y - h, p.x + h, p.y + h);
  }
  for (const ShapeDot& d : shapes.dots) g.add(d.x - d.radius, d.y - d.radius, d.x + d.radius, d.y + d.radius);
  for (const ShapeLabel& l : shapes.labels) {
    // Half the estimated text width: three characters at size 10 give 9.
    const float hw = 0.6f * l.size * static_cast<float>(base::count_scalars(l.text)) * 0.5f;
    const float hh = l.size * 0.5f;
    g.add(l.x - hw, l.y - hh, l.x + hw, l.y + hh);
  }
  // With nothing added, max_x is still below min_x and the default bounds are returned instead of
  // infinities.
  if (!(g.b.max_x >= g.b.min_x)) return {};
  return g.b;
}

}  // namespace tolvarine::core
