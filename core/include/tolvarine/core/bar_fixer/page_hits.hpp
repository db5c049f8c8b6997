#pragma once
// What a tap on the page names for the bar fixer's Signs, Fonts and Lines
// tabs: the sign the reader could not name nearest the point, the font of the
// glyph box under the point and the line at the point. Points and boxes are
// page fractions.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/markup/glyph_overlay.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"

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

// Of the signs of the page the reader cannot name (read with the glyph and
// font corrections of this score), the nearest whose box is within reach of
// the point (the first of equals); none for a PDF or page that does not read.
std::optional<UnrecognisedGlyph> sign_at_point(std::span<const std::uint8_t> pdf, std::uint64_t page, float x, float y,
                                               const SymbolOverrides& overrides);
// Of `signs`, the nearest whose box is within reach (the first of equals).
std::optional<UnrecognisedGlyph> nearest_sign(std::span<const UnrecognisedGlyph> signs, float x, float y);
// The unnamed signs of a page read with the corrections of this score.
std::vector<UnrecognisedGlyph> page_signs(std::span<const std::uint8_t> pdf, std::uint64_t page,
                                          const SymbolOverrides& overrides);

}  // namespace tolvarine::core
