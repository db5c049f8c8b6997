#pragma once
// A room made from the create form: who may join with the code, whether the
// code gives view-only access, and the people invited by name. Once the
// room exists, the service is told on a thread of its own; its answer comes
// back to the status line in a later frame.

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::rooms {

struct RoomForm {
  bool open_to_code = true;     // anyone with the code may join
  bool read_only_code = false;  // joining with the code gives view-only access
  std::vector<std::string> editors, viewers;
};

inline constexpr const char* kInviteOnlyRoom = "Room created. Only people you invite can join.";

// create_room with the form's choices; then (signed in) the room's access
// and its invitations are sent. A room open to its code has its code on the
// clipboard; an invite-only room does not.
void create_room_from_form(app::AppState& state, toolkit::Context& context, std::string_view name, RoomForm form);
// The service's answers that came since the last frame, on the status line.
void room_access_stage(app::AppState& state);

}  // namespace tolvarine::client::rooms
