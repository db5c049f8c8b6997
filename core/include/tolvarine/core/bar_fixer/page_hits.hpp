#pragma once
// What a tap on the page names for the bar fixer's Fonts and Lines tabs: the
// font of the glyph box under the point and the line at the point. Points and
// boxes are page fractions.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

// How near a box or line must be to count when the point is not on it.
inline constexpr float kPageHitReach = 0.012f;

struct FontGlyphBoxes {
  std::string font_name;
  std::vector<base::Rect> boxes;
};

// 0 inside the box, else the distance to its nearest edge.
float distance_to_box(const base::Rect& box, base::Point p);

// The smallest box holding the point (the first of equals), else the nearest
// box within reach (the first of equals): its font's name, or none.
std::optional<std::string> font_at_point(std::span<const FontGlyphBoxes> fonts, float x, float y);

struct PageLine {
  float x0 = 0, x1 = 0;  // its horizontal span
  float y = 0;
};
// Of the lines over x within reach of y, the nearest in height (the first of
// equals), by its index.
std::optional<std::size_t> line_at_point(std::span<const PageLine> lines, float x, float y);

}  // namespace tolvarine::core
