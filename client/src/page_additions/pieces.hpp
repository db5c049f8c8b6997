#pragma once
// What the Add Pages window and the blank page dialog draw alike: a line of
// text in the layout, the themed separator and the round close cross.

#include <string_view>

#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::page_additions::pages {

// One line of text at `size` in `color`, allocated at the cursor.
toolkit::Rect text_line(toolkit::Context& context, std::string_view text, float size, toolkit::Color color);
// The themed separator between a body's parts.
using ui::themed_separator;
// A round 34-point button with a cross in the muted text colour; a click
// sets `flag`.
void close_cross_button(toolkit::Context& context, bool& flag);
// Vertical space in the layout.
using ui::space;

}  // namespace tolvarine::client::page_additions::pages
