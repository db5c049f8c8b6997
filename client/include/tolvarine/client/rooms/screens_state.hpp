#pragma once
// The rooms screens' record in the state: the account's rooms as the last
// search answered, the search's text, and the room whose deletion waits for
// the user's yes.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::client::rooms {

struct RoomSearchState {
  std::vector<core::RoomCard> rooms;  // in the service's order
  std::optional<std::string> error;
  bool searching = false;
  bool signed_in = false;
  std::set<std::string> live_room_codes;
};

struct PendingRoomDeletion {
  std::string room_code;
  std::string room_name;
};

// A search on its way: its number, and the service's answer once it came.
struct RoomSearchAnswer;

struct RoomScreensState {
  std::string search_text;
  std::optional<RoomSearchState> search;  // none until the first search
  std::uint64_t search_number = 0;        // of the latest search sent
  std::shared_ptr<RoomSearchAnswer> search_answer;
  std::optional<PendingRoomDeletion> deletion;
};

}  // namespace tolvarine::client::rooms
