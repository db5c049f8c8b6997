/*
 * Tells the room what the local user's board shows and shows a presenter what the viewers see.
 * Outgoing messages carry the page layout, the viewport and pointer, and a double-clicked spot;
 * layout and viewport are compared with what was last sent, so they go out only when due. Coming
 * the other way, the viewers' screen size and span are turned into a frame drawn over the board
 * while the presenter scrolls. The memory for all this sits in live.framing, which
 * publish_page_layout clears once the room is no longer joined.
 */
#include "tolvarine/client/rooms/room_framing.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/board/page_stack.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_identity.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/core/room/room_view.hpp"

namespace tolvarine::client::rooms {
namespace {

// The document must be a room, the link joined and markup_doc present; local_presents relies on
// the last to dereference markup_doc.
bool room_joined(const app::AppState& state) {
  return app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined() &&
         state.document.markup_doc;
}

core::LocalNames names_of(const app::AppState& state) {
  return core::local_names(state.history.config.username, nullptr, rooms::room_name_for_user(state));
}

bool local_presents(const app::AppState& state) {
  if (!room_joined(state)) return false;
  const auto presenter = core::read_active_presenter_id(*state.document.markup_doc);
  return presenter && *presenter == state.history.config.username;
}

// The first member present who is not the local user.
std::optional<std::string> first_viewer(const app::AppState& state) {
  const core::LocalNames names = names_of(state);
  // The owner of this client is in the presence list too, so is_other_person has to filter it; the
  // order is that of the names container.
  for (const auto& [key, name] : app::record_of<room_link::RoomsState>(state).live.presence_names.names)
    if (core::is_other_person(name, names)) return name;
  return std::nullopt;
}

bool finite(base::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Divides per axis and gives nothing for a zero divisor. A NaN divisor passes the first test, but
// its result then fails finite().
std::optional<base::Point> ratio(base::Point a, base::Point b) {
  if (!(b.x != 0) || !(b.y != 0)) return std::nullopt;
  const base::Point r{a.x / b.x, a.y / b.y};
  return finite(r) ? std::optional(r) : std::nullopt;
}

// The left page of the spread that shows `page`.
std::uint64_t spread_left(std::uint64_t page, bool cover) {
  // With a cover, page 0 stands alone and the pairs are 1-2, 3-4: page 4 gives 3 and page 3 stays.
  // Without one the pairs are 0-1, 2-3, so 5 gives 4.
  if (cover) return page % 2 == 0 && page != 0 ? page - 1 : page;
  return page - page % 2;
}

// Describes the view in page fractions, so that it does not depend on local zoom or window size.
// The centre is filled in only when `real` is set; the span is worked out either way. With strips
// on the board the nearest strip decides the page, otherwise the report's most visible page does.
core::ViewportSample viewport_sample(const app::AppState& state, const records::BoardFrameReport& report, bool real) {
  const auto& b = app::record_of<records::BoardRecord>(state);
  core::ViewportSample s;
  const base::Rect view = b.board_viewport.value_or(base::Rect{});
  s.screen = {view.width(), view.height()};
  const base::Point size{view.width(), view.height()};
  const base::Point centre{view.left + view.width() / 2, view.top + view.height() / 2};
  if (!b.part_view_strips.empty()) {
    const records::PartViewStripPlaced* best = nullptr;
    float best_distance = 0;
    for (const auto& strip : b.part_view_strips) {
      const float d = std::abs((strip.shown.top + strip.shown.bottom) / 2 - centre.y);
      // The strip whose vertical middle is nearest the view's middle wins; on a tie the earlier
      // one stays.
      if (!best || d < best_distance) best = &strip, best_distance = d;
    }
    const auto& crop = state.document.document_crop_cache;
    const base::Point crop_size{crop.right - crop.left, crop.bottom - crop.top};
    const base::Rect& r = best->page_rect;
    // The view's centre may lie beside the strip, so it is pulled onto the shown part. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const base::Point at{std::clamp(centre.x, best->shown.left, std::max(best->shown.left, best->shown.right)),
                         std::clamp(centre.y, best->shown.top, std::max(best->shown.top, best->shown.bottom))};
    s.page = best->page;
    // page_rect covers the uncropped page, so it is scaled down to the crop first. A view 400 wide
    // over a page rect 1000 wide with a crop 0.8 wide gives 400 / 800 = 0.5.
    s.span = ratio(size, {r.width() * crop_size.x, r.height() * crop_size.y});
    if (real)
      if (const auto u = ratio({at.x - r.left, at.y - r.top}, {r.width(), r.height()}))
        if (const auto c = ratio({u->x - crop.left, u->y - crop.top}, crop_size)) s.centre = *c;
  } else {
    std::uint64_t page = report.most_visible_page;
    const records::EffectiveLayout layout = board::effective_layout(state);
    // Both pages of a spread must report the same page, or the sample would flip between them as
    // the most visible one changes.
    if (layout.mode == core::PageViewMode::TwoPage) page = spread_left(page, layout.cover);
    s.page = page;
    // A page without a placed rectangle still gets reported, but without a span or centre worked
    // out here.
    if (page < b.page_rects.size()) {
      const base::Rect& r = b.page_rects[page];
      s.span = ratio(size, {r.width(), r.height()});
      if (real)
        if (const auto c = ratio({centre.x - r.left, centre.y - r.top}, {r.width(), r.height()})) s.centre = *c;
    }
  }
  // Without a pointer the sampled page stands in and no pointer position is set.
  s.pointer_page = report.has_pointer ? report.pointer_page : s.page;
  if (report.has_pointer) s.pointer = report.pointer_pos;
  return s;
}

}  // namespace

std::string local_room_name(const app::AppState& state) { return names_of(state).identity; }

bool presenter_has_audience(const app::AppState& state) { return local_presents(state) && first_viewer(state); }

// A presenter who follows, or who is there for presence only, still sends viewport samples, but
// without the centre of the view.
bool shares_real_framing(const app::AppState& state) {
  const auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
  return local_presents(state) && !follow.following_presenter && !follow.presence_only;
}

void publish_page_layout(app::AppState& state, std::uint64_t now_ms) {
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  auto& f = live.framing;
  // Dropping the whole record also forgets what was last sent, the scroll speed and the last board
  // offset, so the next join starts from nothing.
  if (!room_joined(state)) {
    f = {};
    return;
  }
  const std::string name = local_room_name(state);
  // Must be filled before the presenter's step below, which holds a pointer to it.
  f.two_page_support = core::side_by_side_blockers(live.page_layout, name, now_ms);
  const bool following = live.follow.following_presenter;
  if (local_presents(state)) {
    const core::PresenterLayoutStep step{
        following, app::record_of<records::ToolbarState>(state).page_view_mode == core::PageViewMode::TwoPage,
        &f.two_page_support};
    if (auto text = core::decide_presenter_layout(app::record_of<room_link::RoomsState>(state).presenter_two_page,
                                                  f.presenter_layout_decided, step))
      app::set_status_text(state, std::move(*text));
  } else {
    // Cleared while someone else presents, so that a later turn as presenter begins undecided.
    f.presenter_layout_decided = false;
  }
  const records::EffectiveLayout layout = board::effective_layout(state);
  const bool two_page = layout.mode == core::PageViewMode::TwoPage;
  // Reading and clearing in one go makes a change of members count for a single call.
  const bool resend = std::exchange(live.layout_members_changed, false);
  if (!core::page_layout_due(f.layout_sent, two_page, layout.cover, now_ms, resend)) return;
  if (auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands)
    (void)commands.send(core::msg::PageLayout{live.link.room_code, name, true, two_page, layout.cover});
  f.layout_sent = {true, two_page, layout.cover, now_ms};
}

std::optional<core::ViewfinderFrame> viewfinder_frame(const app::AppState& state, base::Rect viewport) {
  const auto& d = state.document;
  const auto& screen = app::record_of<room_link::RoomsState>(state).live.remote_screen;
  std::optional<core::SizePair> own;
  // A current page beyond the list falls back to page 0; with no pages at all `own` stays empty
  // and the frame is worked out without it.
  std::uint64_t page = d.current_page < d.page_sizes.size() ? d.current_page : 0;
  if (page < d.page_sizes.size())
    own = core::local_viewport_span(board::displayed_page_size(d.page_sizes[page], d.document_crop_cache), d.zoom,
                                    {viewport.width(), viewport.height()});
  return core::viewfinder_frame(screen.applied_size, screen.current_span, own, viewport);
}

// Tracks the board's movement on each call and then, for a presenter with an audience, draws the
// frame with a strength taken from the scroll speed. The tracking comes before the early returns
// so that offset and speed are current when an audience appears.
void frame_for_viewers(app::AppState& state, toolkit::Context& context, base::Point position, double now) {
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  auto& f = live.framing;
  // Movement is measured against the previous call, not the start of a scroll: a step of 0.4 on
  // both axes does not count, 0.6 on one does. The first call has nothing to compare with and
  // counts as still.
  const bool moved = f.last_board_offset && (std::abs(f.last_board_offset->x - position.x) > 0.5f ||
                                             std::abs(f.last_board_offset->y - position.y) > 0.5f);
  f.last_board_offset = position;
  auto& screen = live.remote_screen;
  core::take_viewer_values(screen.pending_size, screen.applied_size, screen.pending_span, screen.current_span, moved);
  (void)core::track_scroll_speed(f.scroll_speed, now, position);
  if (!presenter_has_audience(state) || !f.scroll_speed.active ||
      !app::record_of<records::BoardRecord>(state).board_viewport)
    return;
  const float alpha = core::viewfinder_strength(f.scroll_speed, now);
  if (alpha <= 0.001f) return;
  if (const auto frame = viewfinder_frame(state, *app::record_of<records::BoardRecord>(state).board_viewport)) {
    // Scales colour and alpha alike, as a premultiplied colour needs. At alpha 0.5 the four
    // channels 255, 59, 48, 255 become 128, 30, 24, 128.
    const auto channel = [&](float v) {
      return static_cast<std::uint8_t>(std::clamp(std::lround(v * alpha), 0L, 255L));
    };
    const toolkit::Color red{channel(255), channel(59), channel(48), channel(255)};
    ImDrawList* layer = ImGui::GetForegroundDrawList();
    context.paint({toolkit::RectShape{frame->rect, {2, 2, 2, 2}, {}, {2, red}}}, layer);
    const std::string label = first_viewer(state).value_or("Viewer") + "'s view";
    context.paint({toolkit::TextShape{{frame->rect.left + 8, frame->rect.top + 8}, label, 14, red}}, layer);
  }
  // The strength depends on time, so another frame is needed even if the board stands still. Once
  // it drops to 0.001 the return above ends the chain.
  context.request_repaint();
}

// Answers a double click by the presenter, with no tool active, by sending a flash and showing the
// same one locally. True means the click was used; false leaves it to the caller.
bool point_for_room(app::AppState& state, const records::BoardFrameReport& report, std::uint64_t now_ms) {
  if (!report.pointer_double_clicked || tools::active_tool(state) != core::Tool::None || !local_presents(state))
    return false;
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  // Without a command channel nothing is shown locally either, so the presenter does not see a
  // spot that was never handed over for sending.
  if (!commands) return false;
  // Members draw the spot on the page as stored and turn it into their view.
  const auto turns = core::quarter_turns_from_degrees(state.document.document_crop_cache.rotation_degrees);
  const base::Point at = core::rotate_to_stored(report.pointer_pos, turns);
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  const std::string me = local_room_name(state);
  (void)commands.send(
      core::msg::PresenterFlash{live.link.room_code, me, report.pointer_page, at, core::kFlashRadiusDefaultPts});
  (void)core::show_presenter_flash(
      live.presenter_flashes, static_cast<std::uint8_t>(app::record_of<records::PaintState>(state).view_scope), me,
      state.history.config.username, report.pointer_page, at, core::kFlashRadiusDefaultPts, now_ms);
  return true;
}

// Returns true when a sample was due and recorded as the last one, false when there is no room, no
// board viewport or nothing due.
bool broadcast_viewport(app::AppState& state, const records::BoardFrameReport& report, double now) {
  if (!room_joined(state) || !app::record_of<records::BoardRecord>(state).board_viewport) return false;
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  const bool real = shares_real_framing(state);
  const core::ViewportSample sample = viewport_sample(state, report, real);
  if (!core::viewport_send_due(live.framing.viewport_sent, sample, now)) return false;
  live.framing.viewport_sent = {true, now, sample};
  // Any value other than exactly "0" turns the line on, even an empty one.
  if (const char* debug = std::getenv("ZELK_VIEWPORT_DEBUG"); debug && std::string_view(debug) != "0") {
    std::printf("%s\n", core::viewport_debug_line(sample, real).c_str());
    std::fflush(stdout);
  }
  if (auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands) {
    core::msg::ViewportUpdate m;
    m.room_code = live.link.room_code;
    m.user = local_room_name(state);
    // The pointer's page and the viewport's page travel separately, as the pointer can rest on a
    // page other than the sampled one.
    m.page_index = sample.pointer_page;
    m.cursor_pos = sample.pointer;
    m.viewport_page = sample.page;
    m.viewport_center = sample.centre;
    m.viewport_span = sample.span;
    m.client_screen_width = sample.screen.first;
    m.client_screen_height = sample.screen.second;
    (void)commands.send(std::move(m));
  }
  return true;
}

}  // namespace tolvarine::client::rooms
