#pragma once
// The name that stands for the user in a live room's messages. Without an
// account it is the settings user name, unless a feature names the user for
// the room it is in (a lesson's guest goes by the student's name): the
// feature registers that source once, and the board and the rooms ask it.

#include <optional>
#include <string>

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::rooms {

using RoomNameSource = std::optional<std::string> (*)(const app::AppState&);
void set_room_name_source(RoomNameSource source);
// The registered source's name for the user in the room; none without a
// source or when it names nobody.
std::optional<std::string> room_name_for_user(const app::AppState& state);

}  // namespace tolvarine::client::rooms
