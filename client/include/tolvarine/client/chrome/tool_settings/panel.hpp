#pragma once
// The tool settings panel: the floating card at the board's top-left corner
// in which the user tunes the tool in hand or the selected markup item. Each
// frame it shows, in this order of precedence, the section of the selected
// item when the current tool may customise it, else the section of the
// current tool from the section table (its title chip, a divider and its
// page). Nothing is kept between frames.

#include <algorithm>
#include <optional>
#include <string_view>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// What the sections report to the panel in one frame.
struct ToolPanelState {
  bool changed = false;  // a section rewrote a markup record
  // The screen x the panel's content may reach: a text of a section wraps
  // there (the card fits its content, so its own width would only narrow
  // the text). None: the screen's right edge.
  float right = 0;
};

// One row of the section table: the title chip, whether a divider follows
// it, and the page under it (none: the title alone).
struct ToolSectionRow {
  core::Tool tool = core::Tool::None;
  std::string_view header;  // empty: the page draws its own heading
  bool navigation_border = false;
  bool divider = false;
};
// The row of a tool; none for the tools whose section is not part of the
// panel.
std::optional<ToolSectionRow> tool_section_row(core::Tool tool);

// The current tool's section; true only when the stroke tools' page
// reported a change of the barre's label style.
bool tool_settings_for_current_tool(app::AppState& state, toolkit::Context& context, ToolPanelState& panel);

// The section of a selected item under the current tool; false (nothing
// drawn) when the pair has no section or its record is gone.
bool customize_selected_markup(app::AppState& state, toolkit::Context& context, ToolPanelState& panel, core::Tool tool,
                               const core::MarkupKind& selection);

// The panel's content: the selected item's section when it shows one, else
// the current tool's. True when a setting changed this frame.
bool tool_settings_panel_body(app::AppState& state, toolkit::Context& context, ToolPanelState& panel);

// The barre tool's fraction and prefix into the label of the magic pen's
// target barre while the magic pen is the tool, else of the selected barre,
// else of the item placed last when it is a barre (its fret kept; a label
// of another form is left as it is); one undo step. True when a label was
// rewritten.
bool restyle_barre_label(app::AppState& state);

// The panel as a floating card named "settings_pill" 12 points in from
// the board's top-left corner (right of a tool rail at the board's left
// edge whose top reaches the panel's row), while the tool settings are switched on,
// outside full screen and the room lock or a timeline replay, and there is
// a selection or a current tool with a section. A change of the barre's
// label style goes into the barre's label. True when a setting changed
// this frame.
bool tool_settings_panel(app::AppState& state, toolkit::Context& context, base::Rect board);
// Where the panel's left edge stands over the board, as placed above.
float tool_settings_panel_left(toolkit::Context& context, base::Rect board);
// Whether the panel shows, on the conditions above.
bool tool_settings_panel_shown(const app::AppState& state);
// The widest the panel grows over a board: its content wraps to that.
inline float tool_settings_panel_width(base::Rect board) { return std::max(board.width() - 30, 160.0f); }
// The panel's padding round its content, on each side.
inline constexpr float kToolSettingsPaddingX = 4;
inline constexpr float kToolSettingsPaddingY = 3;

}  // namespace tolvarine::client::chrome
