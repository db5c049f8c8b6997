#pragma once
// The library screens' small controls that other screens share: the text
// button of a style record, the option row of a list and its section heading,
// the tool row of the magic pen's dial chooser.

#include <string_view>

#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::ui {

// Rounded 17, at least 0 x 34; not shown yet.
ui::TextButton themed_text_button(std::string_view label, const ui::ButtonStyle& style);

// One option row (full width by 28): tinted and ticked when selected.
ui::Response labelled_pill(toolkit::Context& context, std::string_view label, bool selected);

// One tool of the magic pen's dial chooser: a row at least 240 by 24 with a
// checkbox, the tool's glyph, its name and its shortcut letter; the caller
// toggles the tool on a click.
ui::Response tool_checklist_row(toolkit::Context& context, core::Tool tool, bool ticked);
// The row's colours by theme and state: fixed ones in the dark rosewood
// theme, the palette's rows in the others. A background left clear is not
// painted.
struct ToolChecklistColours {
  toolkit::Color background{}, background_stroke{};
  toolkit::Color box_fill{}, box_stroke{}, tick{};
  toolkit::Color glyph{}, name{}, letter{};
  bool operator==(const ToolChecklistColours&) const = default;
};
ToolChecklistColours tool_checklist_colours(core::AppTheme theme, bool ticked, bool hovered);

// A heading row: 8 points of space, then the text in spaced capitals.
void section_heading(toolkit::Context& context, std::string_view text);

}  // namespace tolvarine::client::ui
