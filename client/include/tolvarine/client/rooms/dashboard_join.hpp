#pragma once
// The dashboard's join-room card: "Rooms", a field for a room's code with
// "Join Room", and the "Create a Room" card that starts one from a score.

#include <optional>
#include <string>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kRoomCodeHint = "e.g. KQ7RZT2HNW";
// Where the card was drawn last, kept in the widget memory under this id.
inline constexpr const char* kJoinRoomRectId = "dashboard_join_room_rect";
// The code being typed, kept in the widget memory under this id.
inline constexpr const char* kJoinRoomCodeId = "dashboard_join_room_code";

// What the card asks for: the room of a code, or a new room.
struct JoinRoomByCode {
  std::string code;
};
struct StartNewRoom {};
using JoinRoomChoice = std::variant<JoinRoomByCode, StartNewRoom>;

// "Create a Room" with its line, a card of the whole width; its clicks.
bool create_room_card(toolkit::Context& context);

// The code's field at least 120 wide with its hint, then "Join Room" and
// the "Create a Room" card. Enter in the field or the button asks for the
// code's room, its letters and digits only, in capitals, at most sixteen;
// nothing when none are left.
void room_code_row(toolkit::Context& context, float width, std::string& code, std::optional<JoinRoomChoice>& pending);

// The card at its place in the dashboard's reveal, `extra_height` added
// below its content; its rectangle is kept under kJoinRoomRectId.
void join_room_section(toolkit::Context& context, std::string& code, std::optional<JoinRoomChoice>& pending,
                       float extra_height);

// The card on the dashboard: a code's room is entered (signed out, after
// the sign-in), "Create a Room" opens the create-room prompt.
void join_room_card(app::AppState& state, toolkit::Context& context);
// The same card made `extra_height` taller, in the wide page's band.
void join_room_card_stretched(app::AppState& state, toolkit::Context& context, float extra_height);

}  // namespace tolvarine::client::rooms
