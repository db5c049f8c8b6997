/*
 * Builds the rows of the Edit, Tools, Navigation and Help menus as plain data, with labels,
 * shortcuts and actions to be run later. Each action receives the state afresh when it is chosen,
 * while whether a row exists, is enabled or is marked is settled when the list is built. Undo,
 * search and page turning go through the command registry by name; deleting a selection and
 * switching tools act directly.
 */
#include <algorithm>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::client::chrome {
namespace {

// Either cause is enough: a room opened for reading only, or a position set in the timeline.
bool editing_blocked(const app::AppState& state) {
  return state.document.room_read_only || registry::timeline_view(state).position.has_value();
}

MenuEntry row(std::string label, std::string shortcut, std::function<void(app::AppState&, toolkit::Context&)> action) {
  MenuEntry e;
  e.label = std::move(label);
  e.shortcut = std::move(shortcut);
  e.action = std::move(action);
  return e;
}

}  // namespace

// While editing is blocked the undo, redo and delete rows are left out rather than disabled, and
// the search row alone remains.
std::vector<MenuEntry> edit_menu_entries(app::AppState& state) {
  std::vector<MenuEntry> out;
  if (!editing_blocked(state)) {
    // While the bar fixer is the tool, they walk its own history.
    for (bool undo : {true, false}) {
      MenuEntry e = row(undo ? "Undo" : "Redo", ctrl_shortcut(undo ? "Z" : "Y"),
                        [undo](app::AppState& s, toolkit::Context& c) {
                          (void)registry::run_command(undo ? registry::kUndoCommand : registry::kRedoCommand, s, c);
                        });
      // The menu stays open so that several steps can be undone or redone in a row.
      e.closes = false;
      out.push_back(std::move(e));
    }
    MenuEntry del = row("Delete Selection", "Del",
                        [](app::AppState& s, toolkit::Context&) { (void)tools::delete_selection(s); });
    del.enabled = app::record_of<records::ToolState>(state).selection.has_value();
    out.push_back(std::move(del));
  }
  MenuEntry search = row("Search PDF...", ctrl_shortcut("F"), [](app::AppState& s, toolkit::Context& c) {
    (void)registry::run_command("search pdf", s, c);
  });
  search.closes = false;
  out.push_back(std::move(search));
  return out;
}

// Tools appear in the order of the two arrays, with a separator between them. Numbers 18 to 20 and
// 24 upwards have no row here.
std::vector<MenuEntry> tool_menu_entries(app::AppState& state) {
  static constexpr std::uint8_t kFirst[] = {1, 23, 2, 3, 22, 4, 6, 8, 7};
  static constexpr std::uint8_t kSecond[] = {5, 12, 13, 9, 10, 11, 15, 16, 17, 21, 14};
  std::vector<MenuEntry> out;
  auto add = [&](std::uint8_t tool) {
    // The state is tested while building, so switching the experiment changes the menu the next
    // time its rows are built.
    if (tool == records::kPassageAuditionTool && !state.history.config.enable_experimental_audition) return;
    const ui::RailEntry e = ui::rail_entry(tool);
    MenuEntry m = row(std::string(e.label), std::string(e.key), [tool](app::AppState& s, toolkit::Context&) {
      // Choosing the active tool again puts it away: with tool 5 active, its row sets 0, while row
      // 12 sets 12. The comparison is made at the click, not when the row was built.
      app::record_of<records::ToolState>(s).active_tool = app::record_of<records::ToolState>(s).active_tool == tool
                                                              ? 0
                                                              : tool;
    });
    m.icon = e.icon;
    m.selected = app::record_of<records::ToolState>(state).active_tool == tool;
    out.push_back(std::move(m));
  };
  for (auto t : kFirst) add(t);
  out.push_back(menu_separator_entry());
  for (auto t : kSecond) add(t);
  return out;
}

// Both rows are enabled in any state, and whether a page can be turned is left to the commands.
std::vector<MenuEntry> navigation_menu_entries(app::AppState&) {
  return {row("Next Page", ctrl_shortcut("Right"),
              [](app::AppState& s, toolkit::Context& c) { (void)registry::run_command("next page", s, c); }),
          row("Previous Page", ctrl_shortcut("Left"),
              [](app::AppState& s, toolkit::Context& c) { (void)registry::run_command("previous page", s, c); })};
}

std::vector<MenuEntry> help_menu_entries(app::AppState&) {
  // A failure to start the desktop's handler is not shown.
  return {row("Why Tolvarine Exists...", "", [](app::AppState&, toolkit::Context&) {
    (void)platform::open_with_default_handler(std::string(platform::kServiceSite) + "/story");
  })};
}

}  // namespace tolvarine::client::chrome
