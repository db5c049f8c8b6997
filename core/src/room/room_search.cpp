#include "tolvarine/core/room/room_search.hpp"

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

bool room_search_match(const RoomCard& room, std::string_view query) {
  const std::string needle = base::to_lower(base::trim(query));
  if (needle.empty()) return true;
  auto has = [&](std::string_view text) { return base::to_lower(text).find(needle) != std::string::npos; };
  if (has(room.info.title) || has(room.room_name.value_or("")) || has(room.room_code)) return true;
  for (const auto* list : {&room.info.composers, &room.info.genres, &room.info.tags})
    for (const auto& item : *list)
      if (has(item)) return true;
  return has(room.info.key_signature.value_or("")) || has(room.owner_name.value_or(""));
}

std::string room_card_title(const RoomCard& room) {
  if (auto t = base::trim(room.info.title); !t.empty()) return std::string(t);
  if (room.room_name)
    if (auto n = base::trim(*room.room_name); !n.empty()) return std::string(n);
  return room.room_code;
}

}  // namespace tolvarine::core
