/*
 * Matches room cards against a typed query and picks the title to show for a card.
 */
#include "tolvarine/core/room/room_search.hpp"

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/search/folding.hpp"

namespace tolvarine::core {

bool room_search_match(const RoomCard& room, std::string_view query) {
  // Without regard to case or to the accents of Latin letters.
  const std::string needle = fold_search_text(base::trim(query));
  if (needle.empty()) return true;
  const std::optional<std::string> single[] = {room.room_name, room.info.key_signature, room.owner_name};
  const std::string group[] = {room.info.title, room.room_code};
  const std::vector<std::string> lists[] = {room.info.composers, room.info.arrangers, room.info.genres, room.info.tags};
  return any_text_contains({single, group, lists}, needle);
}

// The first text that is not blank wins, info title before room name, and is returned trimmed; the
// room code is the last resort.
std::string room_card_title(const RoomCard& room) {
  if (auto t = base::trim(room.info.title); !t.empty()) return std::string(t);
  if (room.room_name)
    if (auto n = base::trim(*room.room_name); !n.empty()) return std::string(n);
  return room.room_code;
}

}  // namespace tolvarine::core
