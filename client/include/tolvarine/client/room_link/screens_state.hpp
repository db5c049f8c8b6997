#pragma once
// The rooms screens' record in the state: the account's rooms as the last
// search answered, the search's text, the room whose deletion waits for the
// user's yes, and the "Room Info" window's record while it is open.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::client::rooms {
struct RoomSearchAnswer;
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::room_link {

struct RoomSearchState {
  std::vector<core::RoomCard> rooms;  // in the service's order
  std::optional<std::string> error;
  bool searching = false;
  bool signed_in = false;
  std::set<std::string> live_room_codes;
};

// The "Room Info" window's record while it is open: the room as listed,
// the details being edited and the pending text of the four list editors.
struct RoomInspectorState {
  core::RoomCard room;
  core::RoomInfo draft;
  std::string composer_input;
  std::string arranger_input;
  std::string genre_input;
  std::string tag_input;
};

struct PendingRoomDeletion {
  std::string room_code;
  std::string room_name;
};

// A search on its way: its number, and the service's answer once it came.

struct RoomScreensState {
  std::string search_text;
  std::optional<RoomSearchState> search;  // none until the first search
  std::uint64_t search_number = 0;        // of the latest search sent
  std::shared_ptr<rooms::RoomSearchAnswer> search_answer;
  std::optional<PendingRoomDeletion> deletion;
  std::optional<RoomInspectorState> inspector;  // the "Room Info" window, open while set
};

}  // namespace tolvarine::client::room_link
