#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/roster/roster.hpp"

namespace tolvarine::client {

// The teacher's roster: its window over the dashboard and the dashboard's
// students card.
void register_roster(registry::Registry& r) {
  r.window({"roster", roster::roster_window_step});
  r.dashboard_section({"students_roster", roster::students_card_section});
}

}  // namespace tolvarine::client
