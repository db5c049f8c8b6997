/*
 * Runs the score reading from two frame stages that share one refresh, which starts, polls and
 * publishes the reading job, while the document's Exit step blocks until the reading threads are
 * idle.
 */
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/score_reading/reading.hpp"

namespace tolvarine::client::score_reading {

void register_score_reading(registry::Registry& r) {
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState&) { score_reading::wait_for_reading_threads(); });

  r.stage("score reading", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    score_reading::refresh_score_reading(s, c);
  });
  r.stage("home score reading", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    score_reading::refresh_score_reading(s, c);
  });
}

}  // namespace tolvarine::client::score_reading
