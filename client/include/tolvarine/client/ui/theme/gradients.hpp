#pragma once
// The chrome's shared looks: the warm accent gradient of selected and glowing
// controls and the vertical gradient fill of rounded rectangles.

#include <utility>
#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

// Top and bottom colours of the accent gradient at hover amount `t`.
std::pair<toolkit::Color, toolkit::Color> accent_glow_color(core::AppTheme theme, float t);

// One edge of a gradient quad.
struct QuadEdge {
  toolkit::Point a, b;
};
// Appends one quad to the mesh, shading from the first segment in `from` to
// the second in `to`: the vertices first.a and first.b in `from`, then
// second.b and second.a in `to`, as two triangles.
void add_gradient_quad(toolkit::MeshShape& mesh, toolkit::Color from, toolkit::Color to, QuadEdge first,
                       QuadEdge second);

// One mesh filling the rounded rectangle, each row of vertices blended from
// `top` at the top edge to `bottom` at the bottom edge; nothing for an empty
// rectangle.
std::vector<toolkit::Shape> gradient_rect_mesh(toolkit::Rect rect, float radius, toolkit::Color top,
                                               toolkit::Color bottom);

}  // namespace tolvarine::client::ui
