#pragma once
// Who presents in a room: a fact of the room's document that every member
// reads, taken and given up here; the others follow the presenter's view.

#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// The presenter's user name in the open room's document; none outside a
// room, with no presenter or an empty name.
std::optional<std::string> active_presenter(app::AppState& state);
// Makes `username` the presenter (sent to the room at once) and says so on
// the status line with `display_name`: "👑 Ana is now the presenter". The
// local user stops following; another member's presentation is followed
// with the local user's own zoom span.
void set_active_presenter(app::AppState& state, std::string_view username, std::string_view display_name);
// Nobody presents any more ("You stopped presenting").
void stop_presenting(app::AppState& state);
void stop_presenting_if_presenter(app::AppState& state);
// A member who neither hosts nor presents asks the host to present.
void ask_to_present(app::AppState& state);
// The host of a joined room takes the presenter role (nothing when someone
// else hosts, or when the host presents already).
void start_presenting_as_host(app::AppState& state);

}  // namespace tolvarine::client::rooms
