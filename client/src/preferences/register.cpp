#include <variant>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/preferences/pages.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::preferences {

// The Preferences window, over the home screen and over an open score, with
// the pages drawn here; the Edit menu's row opens it, and Ctrl+, with a score
// open (the row names the chord only where it works).
void register_preferences(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  const auto is_open = [](const AppState& s) { return app::record_of<preferences::PreferencesState>(s).open; };
  r.window({"preferences", preferences::preferences_window, is_open});
  r.stage("preferences window", [](AppState& s, Context& c, FrameOutputs&) { preferences::preferences_window(s, c); });
  r.command({"preferences", [](AppState& s, Context&) { preferences::open_preferences(s); }});
  r.command_shortcut({toolkit::Key::Comma, false, false, "preferences"});
  r.menu_rows(registry::Menu::Edit, [](AppState& s, Context&, std::vector<chrome::MenuEntry>& out) {
    out.push_back(chrome::menu_separator_entry());
    chrome::MenuEntry e;
    e.label = "Preferences\u2026";
    if (!std::holds_alternative<app::NoDocument>(s.document.source)) e.shortcut = chrome::ctrl_shortcut(",");
    e.action = [](AppState& st, Context& c) { (void)registry::run_command("preferences", st, c); };
    out.push_back(std::move(e));
  });
  r.preference_page("General", preferences::general_page);
  r.preference_page("Display & Board", preferences::display_board_page);
  r.preference_page("Tools & Markups", preferences::tools_markups_page);
  r.preference_page("Metronome", preferences::metronome_page);
}

}  // namespace tolvarine::client::preferences
