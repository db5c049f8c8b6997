/*
 * Adds an "overlay editors" stage to the registry, which hands the app state to
 * commit_overlay_editors when it runs.
 */
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/selection.hpp"

namespace tolvarine::client::overlays {

void register_overlays(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("overlay editors", [](AppState& s, Context&, FrameOutputs&) { tools::commit_overlay_editors(s); });
}

}  // namespace tolvarine::client::overlays
