#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::activity {

// The activity feed: the page of the comments across the recent scores and
// rooms, in the dashboard's place while it is open, and the comment it
// opens in its score.
void register_activity(registry::Registry& r) {
  library::add_home_page({"activity",
                          [](app::AppState& s) {
                            return app::record_of<std::shared_ptr<lessons::LessonsState>>(s) &&
                                   app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->feed_open;
                          },
                          activity::activity_page});
  r.stage("feed opening", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    activity::open_feed_comment_step(s, c);
  });
}

}  // namespace tolvarine::client::activity
