#pragma once
// Who is in the room: the notices when people connect, join or leave the
// stand, the people the user has shared rooms with (kept in the settings
// file, written at most once a second) and the member list as last received.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

// Key: the trimmed name fully lower-cased; value: the trimmed name as first received.
struct PresenceNames {
  std::map<std::string, std::string> names;
  bool filled = false;  // false until the first Presence of a room session
};

struct PresenceDiff {
  std::vector<std::string> joined;
  std::vector<std::string> left;
  bool first = false;
};

// Compares the received list with the names held and replaces them.
PresenceDiff presence_diff(PresenceNames& names, const std::vector<std::string>& users);

// The trimmed room name, or "room " and the code.
std::string room_label(const std::optional<std::string>& room_name, std::string_view room_code);
// "Ana", "Ana and Ben" or "3 people".
std::string names_summary(const std::vector<std::string>& names);

enum class PresenceNoticeKind : std::uint8_t { Connected, Joined, Left };
struct PresenceNotice {
  std::string text;
  std::optional<std::string> title;
  PresenceNoticeKind kind = PresenceNoticeKind::Connected;
  double shown_at = 0;
  bool operator==(const PresenceNotice&) const = default;
};

// Only other people count; joining wins over leaving; none when nobody else changed.
std::optional<PresenceNotice> build_presence_notice(const PresenceDiff& diff, std::string_view label,
                                                    const LocalNames& local);

inline constexpr std::size_t kMaxConnectedUsers = 20;

// Records that `name` was seen (in `room_code` when not empty) at `now_secs`:
// refreshes the record of the same name ignoring ASCII case or adds one,
// newest first, at most 20. False (nothing changed) for an empty name or the
// local user's.
bool record_connected_user(std::vector<ConnectedUserRecord>& users, std::string_view name, std::string_view room_code,
                           std::string_view local_username, std::uint64_t now_secs);

// Writes of the settings file made for the connected users: a change marks
// it due, and it is written when a second has passed since the last write.
struct SettingsWriteThrottle {
  std::optional<std::chrono::steady_clock::time_point> last_write;
  bool pending = false;
  bool failing = false;  // the last write failed (shown once, when it began)
};
// Saves when a change is pending and the last write is a second old or more;
// a failed save is answered and stays pending for the next try.
Result<void> save_connected_users_if_due(SettingsWriteThrottle& throttle, LoadedSettings& settings,
                                         std::chrono::steady_clock::time_point now);

}  // namespace tolvarine::core
