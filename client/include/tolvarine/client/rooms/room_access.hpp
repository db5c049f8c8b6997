#pragma once
// A room made from the create form: who may join with the code, whether the
// code gives view-only access, and the people invited by name. Once the
// room exists, the service is told on a thread of its own; its answer comes
// back to the status line in a later frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/room_link/room_form.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/http.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kInviteOnlyRoom = "Room created. Only people you invite can join.";

// create_room with the form's choices; then (signed in) the room's access
// and its invitations are sent. A room open to its code has its code on the
// clipboard; an invite-only room does not. A code given is the room's code
// (the scripted run names its room); otherwise a fresh one is drawn.
void create_room_from_form(app::AppState& state, toolkit::Context& context, std::string_view name,
                           room_link::RoomForm form, const std::optional<std::string>& code = std::nullopt);
// Carries out a room request from any entry point, or keeps it until a
// sign-in: signed out, the request waits (a newer one replaces it) and the
// sign-in window opens; signed in, the room is made or joined.
void enter_room(app::AppState& state, toolkit::Context& context, room_link::RoomRequest request);
// Once somebody is signed in, the request that waited for it.
void pending_room_request_step(app::AppState& state, toolkit::Context& context);
// What a call to the service needs (the account's).
using account::service_access;
using account::ServiceAccess;
// A call to the service about rooms, run on a thread of its own with the
// transport, the service's address and the session token; the lines it
// answers come to the status line (and the share panel's outcome) in a later
// frame. False, and nothing started, when nobody is signed in.
using RoomCall =
    std::function<std::vector<std::string>(core::HttpTransport&, const std::string& base, const std::string& token)>;
bool start_room_call(app::AppState& state, RoomCall call);
// The same, the call made only once every ordered call started before it
// has been answered (an archive and its undo reach the service in turn).
bool start_ordered_room_call(app::AppState& state, RoomCall call);
// Invites the people to the room: the line telling how it went.
std::string invitations_line(core::HttpTransport& transport, const std::string& base, const std::string& token,
                             std::string_view code, std::string_view room_name, const std::vector<std::string>& editors,
                             const std::vector<std::string>& viewers);
// The service's answers that came since the last frame, on the status line.
void room_access_stage(app::AppState& state);
// The open score's title (its library record's, its PDF's own, else its
// file's name): what a room made of it is named after.
std::string open_score_title(const app::AppState& state);
// Where a call's thread tells the room's host the service named (a room's
// code, the host's name): the room's recent item keeps it, unless the user
// hosts the room.
std::function<void(std::string, std::string)> room_host_sink(app::AppState& state);

}  // namespace tolvarine::client::rooms
