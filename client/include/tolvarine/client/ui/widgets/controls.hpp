#pragma once
// The library screens' small controls that other screens share: the text
// button of a style record, the option row of a list and its section heading,
// the tool tile of the magic pen's dial chooser.

#include <string_view>

#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::screens {

// Rounded 17, at least 0 x 34; not shown yet.
ui::TextButton themed_text_button(std::string_view label, const ui::ButtonStyle& style);

// One option row (full width by 28): tinted and ticked when selected.
ui::Response labelled_pill(toolkit::Context& context, std::string_view label, bool selected);

// One tool of the magic pen's dial chooser: a row of the tool's icon and
// name, tinted and ticked when the tool is on the dial.
ui::Response dial_tool_tile(toolkit::Context& context, core::Tool tool, bool selected);

// A heading row: 8 points of space, then the text in spaced capitals.
void section_heading(toolkit::Context& context, std::string_view text);

}  // namespace tolvarine::client::screens
