#pragma once
// The page-pixel shapes of an instrument mark. Guides, harmonics, keyboards
// and hairpins lay themselves out as one DiagramShapes; the painter and the
// PDF export paint the same list (rectangles, lines, dots, labels, each list
// in its own order), so what is drawn, printed and hit agrees.
//
// Coordinates are pixels from the page's top-left corner, y downwards.

#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// A point of the drawn shapes, in the painter's units.
using ShapePoint = base::Point;

// Filled with its own colour (not premultiplied).
struct ShapeRect {
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  Color color = kOpaqueBlack;
  friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

// A polyline in the mark's colour; dashes of 4 and gaps of 3 times max(width, 1).
struct ShapeLine {
  std::vector<ShapePoint> points;
  float width = 1;
  bool dashed = false;
  friend bool operator==(const ShapeLine&, const ShapeLine&) = default;
};

struct ShapeDot {
  float x = 0, y = 0, radius = 0;
  friend bool operator==(const ShapeDot&, const ShapeDot&) = default;
};

// Text centred on (x, y) at font size `size`.
struct ShapeLabel {
  std::string text;
  float x = 0, y = 0, size = 0;
  friend bool operator==(const ShapeLabel&, const ShapeLabel&) = default;
};

struct DiagramShapes {
  std::vector<ShapeRect> rects;
  std::vector<ShapeLine> lines;
  std::vector<ShapeDot> dots;
  std::vector<ShapeLabel> labels;
  friend bool operator==(const DiagramShapes&, const DiagramShapes&) = default;
};

struct ShapeBounds {
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  friend bool operator==(const ShapeBounds&, const ShapeBounds&) = default;
};

// The box over every rectangle corner, every line point grown by half its
// line's width, every dot grown by its radius and every label estimated 0.6
// of its size per character wide and its size high. Values that are not
// numbers are ignored; an empty result is all zeros.
ShapeBounds piano_layout_bounds(const DiagramShapes& shapes);

}  // namespace tolvarine::core
