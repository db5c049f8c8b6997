#pragma once
// Laid-out drawings of marks (core::DiagramShapes, in page points) put on the
// screen, the selection frames and outlines drawn around marks, and dashed
// lines.

#include <vector>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"

namespace tolvarine::client::paint {

// Stamps and labels sit with the middle of their ink on their point.
inline constexpr InkAnchor kCentred{Align::Center, Align::Center};

// Paints `shapes` with page point (0, 0) at `origin` (screen points) and
// `scale` screen points per page point: rectangles in their own colours,
// then lines, dots and labels in the mark's `color`.
void instrument_diagram(PaintPass& pass, base::Point origin, const core::DiagramShapes& shapes, core::Color color,
                        float scale);

// The pieces of a polyline cut into dashes of `dash` and gaps of `gap`,
// starting with a whole dash at the first point; each piece follows the line
// round its corners.
std::vector<toolkit::Shape> dashed_polyline(const std::vector<base::Point>& points, float dash, float gap,
                                            toolkit::Stroke stroke);

// The rounded frame 3 screen points outside a mark's box (given in screen
// points), 1.5 wide in the selection colour.
void selection_frame(PaintPass& pass, base::Rect box);
// The rounded outline of a selected stamp around `box` grown by `margin`.
void paint_selection_outline(PaintPass& pass, base::Rect box, float margin);

// A ring of the given radius and width in the selection colour.
toolkit::Shape selection_ring(base::Point at, float radius, float width = kHandleWidth);

}  // namespace tolvarine::client::paint
