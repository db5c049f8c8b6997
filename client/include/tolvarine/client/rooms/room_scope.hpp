#pragma once
// What the program holds of the room it is in, as opposed to the score:
// who is present, where the others look, the presenter, the requests to
// present, the flashes and pointers of other members and the audition the
// room shares. All of it goes when the room changes (another room, or none
// after leaving), so that nothing of one room shows in the next.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// The room the scope belongs to: the code of the room joined, none outside
// a room (also after leaving one).
std::optional<std::string> room_scope_code(const app::AppState& state);
// Empties the room's scope; nothing is sent to the service.
void reset_room_scope(app::AppState& state);
// The room owner's audition as followed here ends: its record, its player
// (the resume position back to the start) and the tapped note's player.
void stop_room_audition(app::AppState& state);
// Once a frame, before the room is pumped: the scope is reset when the room
// differs from the one seen last, not while it stays the same (even across
// reconnections).
void room_scope_step(app::AppState& state, toolkit::Context& context);
// The room a join or a share starts: its scope is reset at once and the
// step of the next frames takes it as seen.
void begin_room_scope(app::AppState& state, toolkit::Context& context, const std::string& code);

}  // namespace tolvarine::client::rooms
