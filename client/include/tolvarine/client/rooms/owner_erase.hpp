#pragma once
// The host's question before other members' marks are erased: the marks the
// eraser queued in one stroke, the summary of whose they are, the choice not
// to be asked again in this room, and the deletion sent to the room on yes.

#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kOwnerEraseWindowId = "Erase someone else's marks?";

// The question's body; `result` 0 cancels, 1 erases; `mute_room` toggles in
// place.
void owner_erase_body(toolkit::Context& context, std::string_view summary, bool& mute_room, std::optional<int>& result);
bool owner_erase_asks(const app::AppState& state);
// The question opens once marks are queued and no pointer button is down
// (the stroke that queued them is over, whatever tool is active by then),
// and is drawn while it is open.
void owner_erase_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
