/*
 * Registers the about window with a predicate on its open flag.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/about_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_about(registry::Registry& r) {
  // windows_and_modals() calls the run function without asking this predicate.
  r.window({"about", frame::about_window, [](const app::AppState& s) { return s.windows.about_modal_open; }});
}

}  // namespace tolvarine::client
