/*
 * Answers questions that canvas tools ask: where a point lies on the page, how large the page is
 * drawn, and what the application state currently allows. The geometry all rests on the rectangle
 * the full page occupies on screen, with tools working in fractions of it. The other functions
 * derive their answers from state records on each call and keep nothing.
 */
#include "tolvarine/client/tools/canvas_context.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/settings/file.hpp"

#include <chrono>
#include <cmath>

namespace tolvarine::client::tools {

// With the page's left edge at 100 and a width of 400, a screen x of 300 becomes 0.5. Points off
// the page fall outside 0 to 1 and are not clamped; an empty rectangle divides by 1.
base::Point CanvasContext::normalised(base::Point screen) const {
  const float w = full_page_rect.width(), h = full_page_rect.height();
  return {(screen.x - full_page_rect.left) / (w > 0 ? w : 1), (screen.y - full_page_rect.top) / (h > 0 ? h : 1)};
}

// The press's origin wins over the current position, which may have moved since.
std::optional<base::Point> CanvasContext::press_point() const {
  return response.press_origin ? response.press_origin : response.interact_pos;
}

base::Point CanvasContext::page_pixels(base::Point n) const {
  return {n.x * full_page_rect.width(), n.y * full_page_rect.height()};
}

base::Point CanvasContext::page_points() const {
  return {full_page_rect.width() / scale, full_page_rect.height() / scale};
}

float canvas_scale(base::Rect full_page_rect, std::pair<float, float> page_size, bool quarter_turned) {
  // On a quarter turn the page's height runs across the screen: a 600 by 800 page drawn 1600 wide
  // has scale 2. A zero page size gives infinity or NaN, which becomes 1 below.
  const float points = quarter_turned ? page_size.second : page_size.first;
  const float scale = full_page_rect.width() / points;
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

core::Tool active_tool(const app::AppState& state) {
  // A stored byte that matches no tool counts as None.
  return core::tool_from_byte(app::record_of<records::ToolState>(state).active_tool).value_or(core::Tool::None);
}

core::RoomRole room_role(const app::AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&app::record_of<app::DocumentRecord>(state).source);
  if (!room) return core::RoomRole::NotInRoom;
  // Any role value other than 1 is treated as a guest.
  return room->role == 1 ? core::RoomRole::Host : core::RoomRole::Guest;
}

bool editing_locked(const app::AppState& state) {
  return app::record_of<app::DocumentRecord>(state).room_read_only || registry::timeline_view(state).open;
}

core::MarkupPickContext build_pick_context(const app::AppState& state) {
  const auto& settings = app::record_of<core::LoadedSettings>(state).config;
  core::MarkupPickContext c;
  // An open timeline at a past position shows the marks made up to it.
  const registry::TimelineView timeline = registry::timeline_view(state);
  c.view.timeline_active = timeline.open && timeline.position.has_value();
  // Without a position this is 0, so it has meaning only while timeline_active is set.
  c.view.timeline_ms = timeline.position.value_or(0);
  c.rules.user = settings.username;
  c.rules.blocked_users = settings.blocked_users;
  c.rules.private_comment_ids = app::record_of<app::DocumentRecord>(state).markup.private_comments;
  c.user = settings.username;
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  // A clock set before the epoch gives a negative count, which would wrap to a huge unsigned time;
  // it becomes 0 instead.
  c.now_secs = secs > 0 ? static_cast<std::uint64_t>(secs) : 0;
  c.edit_mode = room_role(state);
  return c;
}

}  // namespace tolvarine::client::tools
