#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_audition(registry::Registry& r) {
  r.stage("passage audition",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { app::step_audition(s, c); });
}

}  // namespace tolvarine::client
