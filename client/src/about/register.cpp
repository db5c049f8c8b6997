/*
 * Hooks the About window into the registry: its entry pairs the drawing function with the test for
 * being open, and a row in the Help menu opens it by setting the flag that both of them read.
 */
#include <vector>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::about {

void register_about(registry::Registry& r) {
  r.window({"about", about::about_window, about::about_window_open});
  // After the Help menu's own rows.
  r.menu_rows(registry::Menu::Help, [](app::AppState&, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
    out.push_back(chrome::menu_row("About Tolvarine", [](app::AppState& s, toolkit::Context&) {
      app::record_of<frame::FrameWindowsRecord>(s).about_modal_open = true;
    }));
  });
}

}  // namespace tolvarine::client::about
