/*
 * Adds two frame stages to the registry, the bar's keys and then the bar itself. The keys are told
 * whether a modal is open, and the bar gets the usable screen area.
 */
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/notation_toolbar/toolbar.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::chrome {

void register_notation_toolbar(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("notation toolbar keys",
          [](AppState& s, Context& c, FrameOutputs& out) { chrome::notation_toolbar_keys(s, c, out.modal_open); });
  r.stage("notation toolbar", [](AppState& s, Context& c, FrameOutputs&) {
    chrome::run_notation_toolbar(s, c, chrome::usable_screen(s, c));
  });
}

}  // namespace tolvarine::client::chrome
