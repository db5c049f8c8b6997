/*
 * Turns diagram shapes given in diagram units into screen shapes, and draws the selection marks
 * that go around stamps and guides. A point is scaled first and then moved by the origin, and line
 * widths, dot radii and label sizes grow by the same scale. Dashed lines are cut into separate
 * open paths before they are painted. The selection marks take screen coordinates, and their
 * margins and widths are not scaled.
 */
#include "tolvarine/client/paint/marks/diagram.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/ink_text.hpp"

namespace tolvarine::client::paint {

namespace {

base::Point on_screen(base::Point origin, core::ShapePoint p, float scale) {
  return {origin.x + p.x * scale, origin.y + p.y * scale};
}

}  // namespace

// Walks along the points, switching between dash and gap as each runs out. The remainder carries
// over from one segment to the next, so a dash bends around a corner instead of starting anew. A
// line of length 10 with dash 4 and gap 3 gives dashes from 0 to 4 and from 7 to 10.
std::vector<toolkit::Shape> dashed_polyline(const std::vector<base::Point>& points, float dash, float gap,
                                            toolkit::Stroke stroke) {
  std::vector<toolkit::Shape> out;
  // The dash must be above zero for the walk to advance; a gap of zero is fine, because the dashes
  // in between still use up length.
  if (points.size() < 2 || !(dash > 0) || !(gap >= 0)) return out;
  bool on = true;     // in a dash, or in a gap
  float left = dash;  // of the current dash or gap
  std::vector<base::Point> piece{points[0]};
  auto close_piece = [&] {
    // A dash needs two points. One that would begin exactly at the end of the line has a single
    // point and is dropped.
    if (piece.size() >= 2) out.push_back({toolkit::PathShape{std::move(piece), false, {}, stroke}});
    piece.clear();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    base::Point a = points[i - 1];
    const base::Point b = points[i];
    float length = std::hypot(b.x - a.x, b.y - a.y);
    // An infinite or NaN length would break the stepping, so the walk stops and returns the dashes
    // finished so far.
    if (!std::isfinite(length)) return out;
    while (length > 0) {
      const float step = std::min(left, length);
      const float t = step / length;
      const base::Point m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (on) piece.push_back(m);
      left -= step;
      length -= step;
      a = m;
      if (left <= 0) {
        if (on) close_piece();
        else piece = {a};
        on = !on;
        left = on ? dash : gap;
      }
    }
  }
  // The line may end in the middle of a dash, which still has to be emitted.
  if (on) close_piece();
  return out;
}

void instrument_diagram(PaintPass& pass, base::Point origin, const core::DiagramShapes& shapes, core::Color color,
                        float scale) {
  const toolkit::Color ink = pass.color(color);
  // Rectangles go first and lie beneath the rest. They carry their own colours, while lines, dots
  // and labels use the diagram's.
  for (const core::ShapeRect& r : shapes.rects) {
    const base::Point a = on_screen(origin, {r.min_x, r.min_y}, scale);
    const base::Point b = on_screen(origin, {r.max_x, r.max_y}, scale);
    pass.add({toolkit::RectShape{{a.x, a.y, b.x, b.y}, {}, pass.color(r.color), {}}});
  }
  for (const core::ShapeLine& line : shapes.lines) {
    std::vector<base::Point> points;
    points.reserve(line.points.size());
    for (core::ShapePoint p : line.points) points.push_back(on_screen(origin, p, scale));
    const toolkit::Stroke stroke{line.width * scale, ink};
    if (!line.dashed) {
      pass.add({toolkit::PathShape{std::move(points), false, {}, stroke}});
      continue;
    }
    // Thin lines are dashed as if they were 1 wide, so the pattern does not shrink to specks:
    // width 0.5 at scale 2 gives a stroke of 1 with dashes of 8 and gaps of 6.
    const float unit = std::max(line.width, 1.0f) * scale;
    pass.add({toolkit::CompositeShape{dashed_polyline(points, 4 * unit, 3 * unit, stroke)}});
  }
  for (const core::ShapeDot& d : shapes.dots)
    pass.add({toolkit::CircleShape{on_screen(origin, {d.x, d.y}, scale), d.radius * scale, ink, {}}});
  for (const core::ShapeLabel& l : shapes.labels) {
    const base::Point at = on_screen(origin, {l.x, l.y}, scale);
    text_ink_anchored(pass.context, pass.layer, at.x, at.y, kCentred, l.text, {l.size * scale, {}}, ink);
  }
}

void selection_frame(PaintPass& pass, base::Rect box) {
  constexpr float kMargin = 3, kRadius = 3, kWidth = 1.5f;
  pass.add({toolkit::RectShape{{box.left - kMargin, box.top - kMargin, box.right + kMargin, box.bottom + kMargin},
                               {kRadius, kRadius, kRadius, kRadius},
                               {},
                               {kWidth, kSelectionColor}}});
}

void paint_selection_outline(PaintPass& pass, base::Rect box, float margin) {
  constexpr float kRadius = 2, kWidth = 1.5f;
  pass.add({toolkit::RectShape{{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin},
                               {kRadius, kRadius, kRadius, kRadius},
                               {},
                               {kWidth, kSelectionColor}}});
}

toolkit::Shape selection_ring(base::Point at, float radius, float width) {
  return {toolkit::CircleShape{at, radius, {}, {width, kSelectionColor}}};
}

}  // namespace tolvarine::client::paint
