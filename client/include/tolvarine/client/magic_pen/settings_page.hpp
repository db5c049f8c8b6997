#pragma once
// The magic pen's page of the tool settings panel: the pen ink it draws
// with, the chooser of the tools on its dial, its straight-line mode, and
// the short section of the item the magic pen last placed (its target).

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/tools/magic_pen_dial.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {
class PageRow;
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::magic_pen {

// The text of the status line when an edit would empty the dial.
inline constexpr std::string_view kDialKeepsOneTool = "At least one tool has to stay on the dial.";

// What the dial chooser works on: whether the guitar tools are offered, the
// dial's list as remembered, and the edit the last click of the frame made.
struct DialChooser {
  bool guitar_tools = false;
  std::vector<core::Tool> list;
  core::DialEdit edit = core::DialUnchanged{};
};

// One chip per group shown ("Guitar Tools" only with the guitar tools),
// selected when every tool of the group is on the list; a click leaves the
// group's toggle in the chooser's edit.
void dial_group_chip_row(toolkit::Context& context, DialChooser& chooser);
// The chooser's content: "Select All" and "Deselect All", the group chips,
// then each shown group's heading and tool tiles.
void dial_tools_chooser(toolkit::Context& context, DialChooser& chooser);
// The chooser in its own framed area in front of the others, its top-left
// corner at `at`; the edit of this frame.
core::DialEdit dial_tools_popup(toolkit::Context& context, std::string_view layer_id, base::Point at,
                                DialChooser chooser);

// The magic pen's options as the next items of the panel's row: the title
// chip, the pen ink's colour and thickness (remembered as the pen's, and
// carried into a selected stroke, `changed` then set), the "Dial Tools"
// chip with its chooser and the "Straight Line" toggle.
void options_page(app::AppState& state, toolkit::Context& context, chrome::PageRow& row, bool& changed);

// Whether the magic pen's target has a section: texts, barres, ligados,
// fretboard diagrams, fingering, accidental and notation stamps.
bool has_target_section(const core::MarkupKind& target);
// The target's section as the next items of the row: its colour and size
// (and the barre's fraction and prefix, or the ligado's articulation) in
// use by its tool; a change is remembered, saved and carried into the
// target, `changed` set when it was rewritten. `barre_label` is set when
// the barre's fraction or prefix changed.
void target_section(app::AppState& state, toolkit::Context& context, chrome::PageRow& row,
                    const core::MarkupKind& target, bool& changed, bool& barre_label);

}  // namespace tolvarine::client::magic_pen
