#pragma once
// Text placed by the box of its drawn glyphs (its ink) rather than by its
// line box: stamps, finger numbers and glyph labels sit on their point.

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

struct ImDrawList;

namespace tolvarine::client::paint {

enum class Align : std::uint8_t { Min = 0, Center = 1, Max = 2 };
// Horizontal then vertical: Min puts the left (top) edge on the point,
// Center the middle, Max the right (bottom) edge.
struct InkAnchor {
  Align horizontal = Align::Center;
  Align vertical = Align::Center;
};

// A font: its size in screen points and its family ("" is the proportional
// family, else a family of the context such as "smufl").
struct InkFont {
  float size = 0;
  std::string family;
};

// A text laid out already, ready to be placed.
struct LaidOutText {
  std::string text;
  InkFont font;
  toolkit::TextLayout layout;
};
LaidOutText lay_out(const toolkit::Context& context, std::string_view text, InkFont font);

// Lays the text out and places its ink box on (x, y) by the anchor; the ink
// rectangle on the screen. A size not above 0 paints nothing and gives the
// empty rectangle at the point.
base::Rect text_ink_anchored(toolkit::Context& context, ImDrawList* layer, float x, float y, InkAnchor anchor,
                             std::string_view text, const InkFont& font, toolkit::Color color);
// The same for a laid-out text; a text without ink places its layout box.
base::Rect galley_ink_anchored(toolkit::Context& context, ImDrawList* layer, float x, float y, InkAnchor anchor,
                               LaidOutText text, toolkit::Color color);

}  // namespace tolvarine::client::paint
