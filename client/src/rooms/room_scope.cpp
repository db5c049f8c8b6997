#include "tolvarine/client/rooms/room_scope.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/room_link/state.hpp"

namespace tolvarine::client::rooms {
namespace {

// The room the step saw last, kept with the window's widget memory.
std::optional<std::string>& seen_room(toolkit::Context& context) {
  return context.memory().data<std::optional<std::string>>(ImHashStr("room_scope_code"));
}

}  // namespace

std::optional<std::string> room_scope_code(const app::AppState& state) {
  const core::RoomLink& link = app::record_of<room_link::RoomsState>(state).live.link;
  if (!link.joined()) return std::nullopt;
  return link.room_code;
}

void stop_room_audition(app::AppState& state) {
  room_link::RoomsState& rooms = app::record_of<room_link::RoomsState>(state);
  rooms.audition.reset();
  rooms.audition_slot = {};
  rooms.audition_player.reset();
  rooms.audition_tap_player.reset();
  rooms.audition_muted = false;
}

void reset_room_scope(app::AppState& state) {
  room_link::RoomsState& rooms = app::record_of<room_link::RoomsState>(state);
  core::LiveRoom& live = rooms.live;
  // Who is present and where they look.
  core::reset_room_view_state(live);
  live.presence_notice.reset();
  live.live_sync_joined_at.reset();
  live.layout_members_changed = false;
  live.remote_viewports.clear();
  live.framing = {};
  // The presenter and the requests to present.
  live.follow = {};
  live.present_requests.clear();
  live.present_request_pending = false;
  live.present_request_prompt = false;
  // The flashes of other members' new marks and the spots they point at.
  live.arrival_flashes = {};
  live.presenter_flashes.clear();
  rooms.arrival_mark.reset();
  rooms.presenter_two_page = false;
  rooms.zoom_span_changed_at.reset();
  // The share panel's last line told of the room before.
  rooms.share_panel.outcome.reset();
  stop_room_audition(state);
}

void room_scope_step(app::AppState& state, toolkit::Context& context) {
  std::optional<std::string>& seen = seen_room(context);
  std::optional<std::string> now = room_scope_code(state);
  if (now == seen) return;
  seen = std::move(now);
  reset_room_scope(state);
}

void begin_room_scope(app::AppState& state, toolkit::Context& context, const std::string& code) {
  reset_room_scope(state);
  seen_room(context) = code;
}

}  // namespace tolvarine::client::rooms
