#pragma once
// The teacher's own rooms offered by the add-student form: a search field
// (by name, code, tag or creation day) over a short scrolling list whose
// rows the roster draws, or a line saying there is nothing to pick.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/roster.hpp"

namespace tolvarine::client::rooms {

inline constexpr const char* kNoOwnRooms = "You don't own any rooms yet. Share a score to create one.";
inline constexpr const char* kNoRoomMatches = "No rooms match.";

// The field: 15 points, 44 high, its text 32 points in, the magnifier before it.
ui::Response room_picker_search_field(toolkit::Context& context, float width, std::string& text);

// One row of a matching room, drawn by the roster (with the time now, in
// seconds since the epoch).
using RoomPickerRow = std::function<void(toolkit::Context&, const core::OwnedRoomEntry&, std::int64_t now_s)>;
// The whole picker over the rooms in the roster's order; `now_s` is the
// clock the creation days are read against.
void roster_room_picker(toolkit::Context& context, std::string& search_text,
                        const std::vector<core::OwnedRoomEntry>& rooms, const RoomPickerRow& row, std::int64_t now_s);

}  // namespace tolvarine::client::rooms
