#pragma once
// The "Room Info" window of one room: its heading, owner, creation date and
// code, the details its owner edits and saves with "Save" (read-only for
// everybody else), and the people in the room, each a chip that asks for the
// activity shared with that person. The round avatar it draws is the rooms
// screens' one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/room_link/screens_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::client::rooms {

inline constexpr const char* kRoomInfoWindowId = "room_info_window";

namespace room_info {
// New details for the service.
struct UpdateRoomInfo {
  std::string room_code;
  core::RoomInfo info;
};
// The activity shared with a person.
struct ShowActivityWith {
  std::string name;
};
}  // namespace room_info
using RoomInfoRequest = std::variant<room_info::UpdateRoomInfo, room_info::ShowActivityWith>;

// The window's record for a room, its draft equal to the details.
room_link::RoomInspectorState inspect_room(const core::RoomCard& room);

// "Owned by you (Ana)", "Owned by Ana", "Owned by you" or "Owner unknown".
std::string room_info_owner_line(const core::RoomCard& room);
// The UTC day of a creation time as "7 Mar 2024"; none for 0, a negative
// time or one out of the calendar's range.
std::optional<std::string> format_created_date(std::int64_t created_ms);
// The trimmed owner name (when not blank) and then each member not listed
// yet.
std::vector<std::string> room_participants(const core::RoomCard& room);
// "Ana", "Ana +1 other", "Ana +3 others"; empty without members.
std::string room_members_summary(const std::vector<std::string>& members);
// The window's height on a screen this high: 80 less, within 320..860.
float room_info_window_height(float screen_height);

// The avatar's palette colour for a name (FNV-1a of its bytes modulo 5).
int avatar_colour_index(std::string_view name);
// A round avatar of radius `r`: the disc, its ring in `colour`, the
// initials, and with `present` a green ring and dot. Nothing is painted in a
// hidden or faded-out window.
void paint_avatar(toolkit::Context& context, toolkit::Point centre, float r, std::string_view initials,
                  toolkit::Color colour, bool present);

// The window while `slot` holds a record: the request of this frame (a
// chosen participant's activity or the details saved). `slot` is emptied
// when the window closes; unsaved edits go with it.
std::optional<RoomInfoRequest> show_room_info_window(toolkit::Context& context,
                                                     std::optional<room_link::RoomInspectorState>& slot);

}  // namespace tolvarine::client::rooms
