#pragma once
// The small widgets every part of the bar fixer's inspector is built from:
// the pill chip (accent colours when selected), the plain pill button and
// the spaced-out accent heading. Each chip and button keeps its rectangle
// for the frame under its label (chrome::remember_button_rect) and darkens a little
// while the pointer is over it.

#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {

// A pill at 12 points, radius 11, at least 22 high; the accent's fill and
// text when selected, the surface's otherwise.
ui::Response panel_chip(toolkit::Context& context, std::string_view label, bool selected);
// The same chip showing one music-font glyph at 20 points in place of its
// label (the label when the music font is missing); known by its label.
ui::Response glyph_chip(toolkit::Context& context, std::string_view label, char32_t glyph, bool selected);
// The same pill in the theme's plain button colours.
ui::Response panel_button(toolkit::Context& context, std::string_view label);
// The same pill in the theme's prominent (accent) colours.
ui::Response prominent_button(toolkit::Context& context, std::string_view label);

// The text in upper case with a thin space (U+2009) between every two
// characters: "Bar" gives "B\u2009A\u2009R".
std::string accent_heading_text(std::string_view text);
// That text as a one-line label at 11 points in the accent colour.
void accent_heading(toolkit::Context& context, std::string_view text);

// A text at 12 points in the muted colour, wrapped to the space left.
void muted_text(toolkit::Context& context, std::string_view text);

}  // namespace tolvarine::client::bar_fixer
