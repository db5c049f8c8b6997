#pragma once
// The sign card: the small coloured card of a comment's sign, as the sign
// picker's cells show it, and its parts the page's comment pins share (the
// card colours, the plain comment's three lines and each sign's glyph).

#include <cstdint>
#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::ui {

struct SignCardColors {
  toolkit::Color fill, border;
};
// The card's fill and its 1.2-point border for a sign kind 0 to 5; any other
// kind reads as 0, the plain comment.
SignCardColors sign_card_colors(std::uint8_t kind);

// The plain comment's three text lines in a card of 28 by 22.
std::vector<toolkit::Shape> plain_comment_lines(toolkit::Rect card);

// The glyph of a sign kind 1 to 5, centred on the card; none for any other.
std::vector<toolkit::Shape> comment_sign_glyph(toolkit::Rect card, std::uint8_t kind);

// The whole card in `card`, corners of 6: its shadow 1.5 below, the fill, the
// border, then the plain comment's lines (kind 0) or the sign's glyph.
std::vector<toolkit::Shape> comment_sign_icon(toolkit::Rect card, std::uint8_t kind);

}  // namespace tolvarine::client::ui
