#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_menu.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_bar_fixer(registry::Registry& r) {
  r.stage("bar fixer", [](app::AppState& s, toolkit::Context&, registry::FrameOutputs&) {
    app::sync_bar_fixer_open(s);
    app::refresh_bar_fixer_session(s);
  });
  r.window({"bar fixer panel", bar_fixer::bar_fixer_panel_window});
  r.window({"bar menu", bar_fixer::bar_menu_window});
}

}  // namespace tolvarine::client
