#pragma once
// Violin guides (shift guides and bow division rulers) as page-pixel shapes,
// and the rules the guide tool applies when it draws one.

#include <optional>
#include <string>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::core {

DiagramShapes layout_violin_guide(const ViolinGuideData& guide, float page_width, float page_height);

// "1-3", "2" or nothing, from the sanitised fingers.
std::optional<std::string> guide_finger_label(const ViolinGuideStyle& style);

// Fingers of 5 or more dropped; subdivisions kept within 1..8.
ViolinGuideStyle sanitize_violin_guide_style(ViolinGuideStyle style);

// Not finite: 1.5; otherwise clamped to 0.5..6. Piano guides share it.
float clamp_guide_width(float width);

// The end of a guide being drawn (normalised), or nothing while a shift guide
// is still within 6 pixels of its start. A ruler stays level; a click lays
// one 0.2 of the page wide.
std::optional<Point> violin_guide_end(ViolinGuideKind kind, Point start, Point pointer, float page_width,
                                      float page_height);

// The end of a level two-point mark: the pointer's x, or start + 0.2 (at most
// 1) while the pointer is within 6 pixels horizontally. Pointer x is clamped.
float level_guide_end_x(float start_x, float pointer_x, float page_width);

}  // namespace tolvarine::core
