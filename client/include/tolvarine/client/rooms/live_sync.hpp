#pragma once
// The program's side of a live room: joining by a room link, the frame's
// pump of what the service sent, and the frame's outgoing markup change.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// A room code as typed or pasted: letters and digits only, upper case, at
// most 16 of them; anything else is left out.
std::string normalize_room_code(std::string_view text);

// Joins the room of the code: the open document is saved and closed, the
// room's document takes its place once the service sends it. An address
// that may not be used (a ws:// one outside a test session) is refused on
// the status line and nothing changes.
void join_room(app::AppState& state, toolkit::Context& context, std::string_view room_code);
// The same with the token the first message carries in place of the
// signed-in session's (a lesson's guest token).
void join_room_with_token(app::AppState& state, toolkit::Context& context, std::string_view room_code,
                          std::optional<std::string> token);
// A new room code: 10 characters drawn uniformly from A-Z and 0-9 with the
// system's secure random source.
std::string random_alnum_code();
// Shares the open local score in a new room under a new code: the score and
// its marks go to the service with the first message, the room is named
// (the typed name trimmed, else the score's title) and kept in the recent
// list as hosted, and the code is put on the clipboard. Nothing happens
// without a local score or while in a room; a refused address is said on
// the status line.
void create_room(app::AppState& state, toolkit::Context& context, std::string_view name);
// The same under a code chosen by the caller.
void create_room_with_code(app::AppState& state, toolkit::Context& context, const std::string& code,
                           std::string_view name);
inline constexpr const char* kRoomCodeCopied = "Room code copied to clipboard!";
// Leaves the room: the connection ends, the room's document stays on screen.
void leave_room(app::AppState& state);
// The room's markups did not come: the connection is made again (the
// service answers a new one with the room's state) and the wait starts over.
void retry_room_markups(app::AppState& state, toolkit::Context& context);

// Before the prologue: the room links of the command line (once) and of
// later starts; the newest link wins. A join token needs the account
// service and is refused with a line saying so.
void join_links_stage(app::AppState& state, toolkit::Context& context);
// After the prologue: everything the connection received, applied.
void live_sync_stage(app::AppState& state, toolkit::Context& context);
// In a room whose connection is down (it keeps trying): the badge
// "⚠ Disconnected — reconnecting…" at the top of the board.
bool shows_disconnected_badge(const app::AppState& state);
void show_disconnected_badge(app::AppState& state, toolkit::Context& context);
// The frame's last stage: the document's changes since the last state sent,
// queued to the connection when a stage changed the markup (or the
// document moved on without telling); takes `markup_changed`.
void live_change_stage(app::AppState& state, registry::FrameOutputs& out);

}  // namespace tolvarine::client::rooms
