#pragma once
// Piano marks drawn from geometry: touch marks (arm drop, wrist lift, drop
// and roll, cantabile) and harmony marks (a Roman numeral with its figure,
// a circled voice letter and "cad."), laid out round their anchor, and the
// hit box of a placed mark.

#include <vector>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::core {

// Points on a circle, 20 to the turn, from index `first` to `last`.
std::vector<ShapePoint> circle_points(float cx, float cy, float r, int first, int last);
// Points on half an ellipse, 12 to the half turn, from its left end over its
// apex (above the centre for sign -1, below for +1) to its right end.
std::vector<ShapePoint> half_ellipse_points(float cx, float cy, float rx, float ry, float sign, int first, int last);

// A downward-pointing triangle centred on (x, y), filled by overlapping rows
// and outlined with `width`.
void push_filled_wedge(DiagramShapes& shapes, float x, float y, float half_width, float height, float width);

// The mark round its anchor (x, y); a size that is not a positive finite
// number lays it out at 20.
DiagramShapes layout_piano_mark(const PianoMark& mark, float x, float y, float size);
// Whether `point` lies within the mark's box made symmetric about the anchor.
bool piano_mark_hit(const PianoMark& mark, Point anchor, float size, Point point);

}  // namespace tolvarine::core
