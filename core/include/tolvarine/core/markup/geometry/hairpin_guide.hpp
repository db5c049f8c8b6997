#pragma once
// Hairpin guides (crescendo and decrescendo wedges, plain arrows) as
// page-pixel lines, and the rules of the hairpin and arrow tool.

#include <optional>
#include <utility>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

DiagramShapes layout_hairpin_guide(const HairpinGuideData& guide, float page_width, float page_height);

// The two corners of a wedge's open end in page pixels; nothing for an arrow.
std::optional<std::pair<ShapePoint, ShapePoint>> hairpin_opening_ends(const HairpinGuideData& guide, float page_width,
                                                                      float page_height);

// Not finite: 1.5; otherwise clamped to 1..8.
float clamp_hairpin_width(float width);
// Not finite: 12; otherwise clamped to 6..32.
float clamp_hairpin_aperture(float aperture);

// The clamped pointer once it lies 6 pixels or more from the start.
std::optional<Point> hairpin_guide_end(Point start, Point pointer, float page_width, float page_height);

}  // namespace tolvarine::core
