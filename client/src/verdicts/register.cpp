/*
 * Hooks verdicts into the registry with a stage that records their outcomes and a feedback window
 * registered without a condition.
 */
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/verdicts/verdicts.hpp"

namespace tolvarine::client {

void register_verdicts(registry::Registry& r) {
  using registry::FrameOutputs;
  r.stage("bar verdicts",
          [](app::AppState& s, toolkit::Context& c, FrameOutputs&) { verdicts::record_verdict_outcomes(s, c); });
  r.window({"bar feedback", verdicts::bar_feedback_window});
}

}  // namespace tolvarine::client
