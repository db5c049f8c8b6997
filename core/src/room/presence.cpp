/*
 * Turns the room's member lists into join and leave notices and keeps the history of people met.
 * presence_diff compares a new list with the one remembered and then replaces it,
 * build_presence_notice words the result for the local user, and record_connected_user updates the
 * history that save_connected_users_if_due writes out at a limited rate.
 */
#include "tolvarine/core/room/presence.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

// Compares by trimmed, lowercased key, so a change of case is neither a join nor a leave. With
// "ann" remembered, {"Ann ", "BOB", "bob"} gives "BOB" as joined and nobody as left. Each call
// replaces the remembered names, so a list should be passed once.
PresenceDiff presence_diff(PresenceNames& names, const std::vector<std::string>& users) {
  PresenceDiff diff;
  std::map<std::string, std::string> fresh;
  for (const std::string& user : users) {
    const std::string_view trimmed = base::trim(user);
    if (trimmed.empty()) continue;
    std::string key = base::to_lower(trimmed);
    if (fresh.count(key)) continue;
    if (!names.names.count(key)) diff.joined.emplace_back(trimmed);
    fresh.emplace(std::move(key), std::string(trimmed));
  }
  for (const auto& [key, name] : names.names)
    if (!fresh.count(key)) diff.left.push_back(name);
  diff.first = !names.filled;
  names.filled = true;
  names.names = std::move(fresh);
  return diff;
}

std::string room_label(const std::optional<std::string>& room_name, std::string_view room_code) {
  if (room_name) {
    const std::string_view trimmed = base::trim(*room_name);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return "room " + std::string(room_code);
}

std::string names_summary(const std::vector<std::string>& names) {
  if (names.size() == 1) return names[0];
  if (names.size() == 2) return names[0] + " and " + names[1];
  return std::to_string(names.size()) + " people";
}

// Joins win over leaves when a list brings both, and the first list reads as a connection instead
// of a crowd arriving. A change that concerns the local user alone gives no notice.
std::optional<PresenceNotice> build_presence_notice(const PresenceDiff& diff, std::string_view label,
                                                    const LocalNames& local) {
  auto others = [&](const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
      if (is_other_person(n, local)) out.push_back(n);
    return out;
  };
  const auto joined = others(diff.joined);
  if (!joined.empty()) {
    if (diff.first)
      return PresenceNotice{"Connected to " + std::string(label), "Live sync active", PresenceNoticeKind::Connected};
    return PresenceNotice{names_summary(joined) + " joined the stand", "Live sync active", PresenceNoticeKind::Joined};
  }
  const auto left = others(diff.left);
  if (!left.empty())
    return PresenceNotice{names_summary(left) + " left the stand", std::nullopt, PresenceNoticeKind::Left};
  return std::nullopt;
}

bool record_connected_user(std::vector<ConnectedUserRecord>& users, std::string_view name, std::string_view room_code,
                           std::string_view local_username, std::uint64_t now_secs) {
  name = base::trim(name);
  if (name.empty() || names_match_ignore_case(name, local_username)) return false;
  auto same = std::find_if(users.begin(), users.end(),
                           [&](const ConnectedUserRecord& r) { return names_match_ignore_case(r.username, name); });
  if (same != users.end()) {
    same->last_connected = now_secs;
    if (!room_code.empty() && std::none_of(same->shared_rooms.begin(), same->shared_rooms.end(),
                                           [&](const std::string& r) { return names_match_ignore_case(r, room_code); }))
      same->shared_rooms.emplace_back(room_code);
  } else {
    ConnectedUserRecord record;
    record.username = std::string(name);
    if (!room_code.empty()) record.shared_rooms.emplace_back(room_code);
    record.last_connected = now_secs;
    users.push_back(std::move(record));
  }
  // Newest first, so that cutting the list to its limit drops those met longest ago.
  std::stable_sort(users.begin(), users.end(), [](const ConnectedUserRecord& a, const ConnectedUserRecord& b) {
    return a.last_connected > b.last_connected;
  });
  if (users.size() > kMaxConnectedUsers) users.resize(kMaxConnectedUsers);
  return true;
}

Result<void> save_connected_users_if_due(SettingsWriteThrottle& throttle, LoadedSettings& settings,
                                         std::chrono::steady_clock::time_point now) {
  if (!throttle.pending) return {};
  if (throttle.last_write && now - *throttle.last_write < std::chrono::seconds(1)) return {};
  // Set before the save is tried, so a failing save is tried again after a second and not at once;
  // pending stays true until one succeeds. Success is also returned when no write was due.
  throttle.last_write = now;
  auto saved = save_history_config(settings);
  if (!saved) return saved;
  throttle.pending = false;
  return {};
}

}  // namespace tolvarine::core
