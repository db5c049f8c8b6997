#pragma once
// The "Collaboration" menu of the menu bar: sharing the open score as a live
// room, the host's rehearsal recap, and the presenter role handed around.
// Every row shows; those that do not apply are disabled.

#include <vector>

#include "tolvarine/client/chrome/menus/menus.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

std::vector<chrome::MenuEntry> collaboration_menu_entries(const app::AppState& state);

}  // namespace tolvarine::client::rooms
