/*
 * Fills six menus of the menu bar by registering a callback for each with the registry. When a
 * menu's rows are wanted, its callback builds them from the state passed in and adds them to the
 * list it is given.
 */
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::chrome {

// The menu bar's own rows.
void register_menus(registry::Registry& r) {
  using app::AppState;
  using registry::Menu;
  using toolkit::Context;
  using Entries = std::vector<chrome::MenuEntry>;
  // Adds at the end, so rows already in the list keep their order. The callbacks capture it by
  // copy and so do not depend on this local after the function returns.
  auto append = [](Entries& out, Entries rows) { out.insert(out.end(), rows.begin(), rows.end()); };
  r.menu_rows(Menu::File, [append](AppState& s, Context&, Entries& out) { append(out, chrome::file_menu_entries(s)); });
  r.menu_rows(Menu::Edit, [append](AppState& s, Context&, Entries& out) { append(out, chrome::edit_menu_entries(s)); });
  r.menu_rows(Menu::View,
              [append](AppState& s, Context& c, Entries& out) { append(out, chrome::view_menu_entries(s, c)); });
  r.menu_rows(Menu::Tools,
              [append](AppState& s, Context&, Entries& out) { append(out, chrome::tool_menu_entries(s)); });
  r.menu_rows(Menu::Navigation,
              [append](AppState& s, Context&, Entries& out) { append(out, chrome::navigation_menu_entries(s)); });
  r.menu_rows(Menu::Help, [append](AppState& s, Context&, Entries& out) { append(out, chrome::help_menu_entries(s)); });
}

}  // namespace tolvarine::client::chrome
