#pragma once
// The wood-grain texture of the Spruce theme, as shapes for a rectangle:
// wavy vertical strokes, darker bands between some, short flecks across, and
// an optional warm inner border. Deterministic: the same input always gives
// the same shapes.

#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::ui {

struct GrainStyle {
  float strength = 1.0f;
  bool fine_grain = false;         // thinner strokes, no flecks
  bool rim_outline = false;        // the inner border
  bool alternate_palette = false;  // the dark colour set
};

std::vector<toolkit::Shape> paint_grain_strokes(toolkit::Rect rect, float radius, float detail, GrainStyle style);

}  // namespace tolvarine::client::ui
