#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

// The activity feed: the dashboard's card of the comments across the recent
// scores and rooms.
void register_activity(registry::Registry&) {
  library::add_dashboard_card({"activity_feed", activity::activity_feed_card});
}

}  // namespace tolvarine::client
