#pragma once
// The comments of the rooms this computer was in, kept in the settings file
// so the activity feed can show them once the room is left.

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::comments {

// While a room is open: its comments the user may see (not another
// member's private note) replace the ones kept under its code
// and the settings file is saved; nothing is written when the kept list is
// already the same. A failed save shows in the status line. Outside a room
// it does nothing.
void cache_room_comments(app::AppState& state);

}  // namespace tolvarine::client::comments
