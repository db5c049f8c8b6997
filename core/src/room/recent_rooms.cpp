/*
 * Converts between recent-room records and history items, and keeps the stored rooms tied to one
 * account. Room items sit in config.items beside other kinds of item, so bulk removals select by
 * type and leave the rest alone. Times change unit on the way: records count milliseconds, items
 * count seconds.
 */
#include "tolvarine/core/room/recent_rooms.hpp"

#include <algorithm>
#include <limits>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

bool is_room(const HistoryItem& item) { return item.item_type == HistoryItemType::RemoteRoom; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool set_rooms_account(HistoryConfig& config, std::string_view account) {
  // With no account stored yet, whatever is passed counts as the same account, so rooms already in
  // the history survive the first call.
  const bool same = !config.rooms_account || equal_ignoring_ascii_case(*config.rooms_account, account);
  if (!same) {
    // The rooms and the people met in them were the other account's.
    std::erase_if(config.items, is_room);
    config.connected_users.clear();
  }
  // Stored even when the account matched, so the latest letter case replaces the earlier one.
  config.rooms_account = std::string(account);
  return same;
}

void forget_rooms_account(HistoryConfig& config) {
  std::erase_if(config.items, is_room);
  config.connected_users.clear();
  config.rooms_account.reset();
  config.username.clear();
}

HistoryItem room_item_from_room(const RecentRoom& room) {
  HistoryItem item;
  item.id = room.room_code;
  item.item_type = HistoryItemType::RemoteRoom;
  // Division drops the part below a second: 1999 ms is stored as 1 and comes back as 1000 ms. A
  // negative time would wrap to a huge unsigned value, so it becomes 0.
  item.last_accessed = room.last_joined_ms < 0 ? 0 : static_cast<std::uint64_t>(room.last_joined_ms / 1000);
  if (!room.joined_as.empty()) item.owner = room.joined_as;
  if (room.room_name && !base::is_blank(*room.room_name)) item.name = room.room_name;
  item.hosted = room.hosted;
  item.archived = room.archived;
  item.members = room.members;
  item.owner_name = room.owner_name;
  item.created_ms = room.created_ms;
  return item;
}

RecentRoom room_from_room_item(const HistoryItem& item) {
  RecentRoom room;
  room.room_code = item.id;
  room.joined_as = item.owner.value_or("");
  room.room_name = item.name;
  room.owner_name = item.owner_name;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The limit is tested before multiplying because signed overflow is undefined; larger times
  // saturate at the int64 maximum.
  room.last_joined_ms = item.last_accessed > kMax / 1000 ? std::numeric_limits<std::int64_t>::max()
                                                         : static_cast<std::int64_t>(item.last_accessed) * 1000;
  room.hosted = item.hosted;
  room.archived = item.archived;
  return room;
}

void replace_room_items(HistoryConfig& config, const std::vector<RecentRoom>& rooms) {
  // The old room items are copied before the erase because the zoom factor exists only there;
  // RecentRoom does not supply one.
  std::vector<HistoryItem> kept;
  for (const auto& item : config.items)
    if (is_room(item)) kept.push_back(item);
  std::erase_if(config.items, is_room);
  for (const auto& room : rooms) {
    HistoryItem item = room_item_from_room(room);
    const auto old = std::find_if(kept.begin(), kept.end(), [&](const HistoryItem& k) { return k.id == item.id; });
    if (old != kept.end()) item.zoom_factor = old->zoom_factor;
    config.items.push_back(std::move(item));
  }
  // Sorts the whole history, newest first, not just the rooms. Stability keeps items with equal
  // seconds in their previous relative order.
  std::stable_sort(config.items.begin(), config.items.end(),
                   [](const HistoryItem& a, const HistoryItem& b) { return a.last_accessed > b.last_accessed; });
}

}  // namespace tolvarine::core
