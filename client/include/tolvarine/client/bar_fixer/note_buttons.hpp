#pragma once
// The bar card's small buttons and icons: "Erase" (a pill with the rail's
// eraser in the warning colour), "Remove" (a round minus), "Play this note"
// (a pill with a play triangle and a quarter note), the glyph button that
// shows a music symbol (the tick and the play or pause icon are the Notes
// tab's, in notes_tab/note_icons.hpp). Each pill
// keeps its rectangle for the frame under its label and darkens while the
// pointer is over it.

#include <string_view>
#include <vector>

#include "tolvarine/client/bar_fixer/notes_tab/note_icons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {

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
