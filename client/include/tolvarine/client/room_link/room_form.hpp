#pragma once
// The create form's choices for a new room, and a room asked for.

#include <string>
#include <variant>
#include <vector>

namespace tolvarine::client::room_link {

// Who may join with the code, whether the code gives view-only access, and
// the people invited by name.
struct RoomForm {
  bool open_to_code = true;     // anyone with the code may join
  bool read_only_code = false;  // joining with the code gives view-only access
  std::vector<std::string> editors, viewers;
  bool operator==(const RoomForm&) const = default;
};

// A room asked for by any entry point: a new room for the open score under
// the typed name with the form's choices, or joining the room of a code.
struct CreateRoomRequest {
  std::string name;
  RoomForm form;
  bool operator==(const CreateRoomRequest&) const = default;
};
struct JoinRoomRequest {
  std::string code;
  bool operator==(const JoinRoomRequest&) const = default;
};
using RoomRequest = std::variant<CreateRoomRequest, JoinRoomRequest>;

}  // namespace tolvarine::client::room_link
