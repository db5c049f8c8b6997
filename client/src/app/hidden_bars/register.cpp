/*
 * Hooks refresh_score_reading into the registry as the stage "score reading"; the frame outputs
 * are left unused.
 */
#include "tolvarine/client/app/hidden_bars/reading.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_score_reading(registry::Registry& r) {
  r.stage("score reading",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { app::refresh_score_reading(s, c); });
}

}  // namespace tolvarine::client
