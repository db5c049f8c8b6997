#pragma once
// Rooms wait for a pending update: while the updater knows of a newer
// release (offered, downloading, ready or installing), joining or sharing a
// room is refused with `refusal` on the status line and the update window
// opens. Any other update state lets the room go ahead.

#include <string_view>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr std::string_view kJoinNeedsUpdate = "An update is required to join collaborative rooms.";
inline constexpr std::string_view kShareNeedsUpdate = "An update is required to share or join collaborative rooms.";

// True when the room must wait (and the user was told).
bool refused_for_update(app::AppState& state, std::string_view refusal);

}  // namespace tolvarine::client::rooms
