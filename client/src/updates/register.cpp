/*
 * Hooks updates into the registry with a stage that runs the update step and a window tied to the
 * modal_open flag.
 */
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/updates/updates.hpp"

namespace tolvarine::client {

void register_updates(registry::Registry& r) {
  using registry::FrameOutputs;
  r.stage("updates", [](app::AppState& s, toolkit::Context& c, FrameOutputs&) { updates::updates_step(s, c); });
  r.window(
      {"update", updates::update_window, [](const app::AppState& s) { return updates::updates_state(s).modal_open; }});
}

}  // namespace tolvarine::client
