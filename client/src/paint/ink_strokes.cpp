// Ink strokes: thin ones drawn in place, thick ones handed to the
// highlighter layer.
#include <cmath>

#include "tolvarine/client/paint/ink.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/geometry/ink_stroke.hpp"

namespace tolvarine::client::paint {

std::vector<toolkit::Shape> ink_stroke_shapes(const std::vector<base::Point>& points, float width,
                                              toolkit::Color color) {
  std::vector<toolkit::Shape> shapes;
  auto geometry = core::ink_stroke_runs(points, width);
  if (const auto* dot = std::get_if<core::InkDisc>(&geometry)) {
    shapes.push_back({toolkit::CircleShape{dot->center, dot->radius, color, {}}});
  } else if (auto* runs = std::get_if<core::InkRuns>(&geometry)) {
    shapes.reserve(runs->runs.size() + runs->caps.size());
    for (auto& run : runs->runs) shapes.push_back({toolkit::PathShape{std::move(run), false, {}, {width, color}}});
    for (const auto& cap : runs->caps) shapes.push_back({toolkit::CircleShape{cap.center, cap.radius, color, {}}});
  }
  return shapes;
}

void paint_stroke(PaintPass& pass, const core::StrokeData& stroke) {
  const auto& live = pass.tools.live_stroke;
  if (live && live->id == stroke.id) return;
  auto points = pass.screen(stroke.points);
  const float width = pass.scaled(stroke.thickness);
  if (stroke.thickness >= kHighlighterThickness) {
    pass.highlighter_strokes.push_back({std::move(points), stroke.color, width});
    return;
  }
  auto shapes = ink_stroke_shapes(points, width, pass.color(stroke.color));
  if (shapes.empty()) return;
  pass.add({toolkit::CompositeShape{std::move(shapes)}});
}

}  // namespace tolvarine::client::paint
