#pragma once
// Finding a room of the account by a typed text, and the title its card
// shows.

#include <string>
#include <string_view>

#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::core {

// True for a blank query; otherwise when the query, trimmed and without
// case, is in the room's title or name, code, composers, genres, tags, key
// or owner.
bool room_search_match(const RoomCard& room, std::string_view query);
// The first non-empty of the trimmed score title and room name, else the
// room's code.
std::string room_card_title(const RoomCard& room);

}  // namespace tolvarine::core
