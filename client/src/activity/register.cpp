#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

// The activity feed: the dashboard's card of the comments across the recent
// scores and rooms, and the comment it opens in its score.
void register_activity(registry::Registry& r) {
  library::add_dashboard_card({"activity_feed", activity::activity_feed_card});
  r.stage("feed opening", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    activity::open_feed_comment_step(s, c);
  });
}

}  // namespace tolvarine::client
