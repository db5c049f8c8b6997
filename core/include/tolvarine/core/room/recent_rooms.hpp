#pragma once
// The rooms of the recent list and the account they belong to: the room
// items bound to the signed-in account, forgotten at sign-out, replaced by
// the service's list of the account's rooms (each keeping its local zoom),
// and the list kept newest first. None of these saves; the caller does.

#include <string_view>
#include <vector>

#include "tolvarine/core/room/room_records.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

// Binds the room items to `account`: true when they already belonged to it
// (ASCII case ignored) or to no account; otherwise the room items and the
// people met in rooms are dropped. The account is kept in the letter case
// given.
bool set_rooms_account(HistoryConfig& config, std::string_view account);
// At sign-out: the room items, the people met in rooms, the account and the
// user name go.
void forget_rooms_account(HistoryConfig& config);
// The service's rooms in place of the room items (a room already listed
// keeps its zoom), the whole list then sorted newest first (stable).
void replace_room_items(HistoryConfig& config, const std::vector<RecentRoom>& rooms);
HistoryItem room_item_from_room(const RecentRoom& room);
// The other way, for the push of the local rooms to the account.
RecentRoom room_from_room_item(const HistoryItem& item);

}  // namespace tolvarine::core
