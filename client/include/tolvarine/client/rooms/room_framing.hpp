#pragma once
// The board's part in a live room: its page layout and viewport told to the
// room, and, for a presenter with an audience, the viewfinder: the region a
// following viewer sees, drawn while the presenter scrolls and fading out
// over five seconds after.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/placement.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/framing.hpp"

namespace tolvarine::client::rooms {

// The name the local user has in the room's messages.
std::string local_room_name(const app::AppState& state);
// The local user presents and someone else is in the room.
bool presenter_has_audience(const app::AppState& state);
// In a room, presenting, not following and not sharing presence only.
bool shares_real_framing(const app::AppState& state);

// Every frame before the pages: the members' side-by-side check, the
// presenter's two-page wish, and the layout sent when due. Outside a room
// the board's room bookkeeping is forgotten.
void publish_page_layout(app::AppState& state, std::uint64_t now_ms);

// The region a following viewer sees inside the board's viewport.
std::optional<core::ViewfinderFrame> viewfinder_frame(const app::AppState& state, base::Rect viewport);

// After the scroll: the board position `position` taken by the viewer
// values and the scroll-speed tracker; the viewfinder drawn over the board
// while it lasts (a repaint asked for so that it fades).
void frame_for_viewers(app::AppState& state, toolkit::Context& context, base::Point position, double now);

// A double-click on a page with no tool in hand, by the room's presenter,
// points there: the spot is sent to the room and shown here too (with the
// score view's rule for the user's own). Whether it was sent.
bool point_for_room(app::AppState& state, const records::BoardFrameReport& report, std::uint64_t now_ms);

// The frame's last room step: the viewport sent when due (`now` in seconds,
// monotonic). Answers whether it was sent.
bool broadcast_viewport(app::AppState& state, const records::BoardFrameReport& report, double now);

}  // namespace tolvarine::client::rooms
