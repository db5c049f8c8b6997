#pragma once
// The bar card's small buttons and icons: "Erase" (a pill with the rail's
// eraser in the warning colour), "Remove" (a round minus), "Play this note"
// (a pill with a play triangle and a quarter note), the glyph button that
// shows a music symbol, the tick and the round play or pause icon. Each pill
// keeps its rectangle for the frame under its label and darkens while the
// pointer is over it.

#include <string_view>
#include <vector>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {

// A polyline through (0.18, 0.52), (0.42, 0.76) and (0.84, 0.26) of the
// rectangle, 2 wide.
toolkit::Shape tick_icon(toolkit::Rect rect, toolkit::Color color);
// A disc as wide as the square in `fill` with a play triangle, or two pause
// bars while `playing`, in near-white.
std::vector<toolkit::Shape> play_pause_icon(toolkit::Rect square, toolkit::Color fill, bool playing);

// 28 by 22, the eraser in the theme's warning colour; faded and deaf to
// clicks unless `enabled`.
ui::Response erase_button(toolkit::Context& context, bool enabled);
// 20 by 20: a disc in the text colour at 12 % rising to 32 % on hover, a
// ring and a bar across it. `key` tells the rows apart.
ui::Response remove_button(toolkit::Context& context, std::string_view key, bool enabled);
// 40 by 22: a play triangle and the quarter note; "Play this note".
ui::Response play_note_button(toolkit::Context& context, bool enabled);
// 28 by 22: the glyph of the music font at `size`, centred by its ink; the
// accent's colours when `selected`. `label` is its tooltip and key.
ui::Response glyph_button(toolkit::Context& context, std::string_view label, std::string_view glyph, float size,
                          bool selected);

}  // namespace tolvarine::client::bar_fixer
