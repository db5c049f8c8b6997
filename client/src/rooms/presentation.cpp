/*
 * Works out the user's part in a room presentation and keeps track of their own zoom while they
 * follow a presenter. Zoom is held as a span, the share of the page's width that the viewport
 * shows, in the room's shared follow state. A zoom change stores a new span and stamps the time,
 * and the due check publishes it to the room's document once the changes have paused. A click on
 * the top bar chip takes the presenter's span instead and publishes it at once, without the pause.
 */
#include "tolvarine/client/rooms/presentation.hpp"

#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/status_chip.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/room/member_view.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/core/room/outgoing.hpp"

namespace tolvarine::client::rooms {

namespace {

// Also requires the markup document, which room_presentation_role dereferences without a further
// check once this returns true.
bool room_joined(const app::AppState& state) {
  return app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined() &&
         state.document.markup_doc;
}

}  // namespace

// Following is tested before presenting, so a user who follows is never reported as presenting,
// even if the document names them as presenter.
registry::PresentationRole room_presentation_role(const app::AppState& state) {
  using registry::PresentationRole;
  PresentationRole role;
  // The zoom span and the two-page block are filled in before the joined check, so they are
  // reported even when no room is joined.
  role.own_zoom_span = app::record_of<room_link::RoomsState>(state).live.follow.viewer_zoom_span;
  role.two_page_blocked = !app::record_of<room_link::RoomsState>(state).live.framing.two_page_support.names.empty();
  if (!room_joined(state)) return role;
  const auto& live = app::record_of<room_link::RoomsState>(state).live;
  const std::optional<std::string> presenter = core::read_active_presenter_id(*state.document.markup_doc);
  if (live.follow.following_presenter) {
    role.kind = PresentationRole::Kind::Following;
    // Still Following, but without a layout: nobody is named as presenter yet.
    if (!presenter) return role;
    if (const auto layout = core::member_view_lookup(live.page_layout, *presenter))
      role.presenter_layout = registry::PresenterLayout{layout->is_two_page, layout->two_page_cover, false};
    return role;
  }
  if (!presenter || *presenter != state.history.config.username) return role;
  role.kind = PresentationRole::Kind::Presenting;
  role.presented_two_page = app::record_of<room_link::RoomsState>(state).presenter_two_page;
  // The user's own entry is skipped. Names in this map are compared with the lowercased username,
  // while the presenter check above compares the exact spelling.
  for (const auto& [name, layout] : live.page_layout.layouts)
    if (!layout.two_page_supported && name != core::ascii_lowercase(state.history.config.username))
      role.viewers_without_two_pages = true;
  return role;
}

// Span is viewport width divided by the page's width on screen. A viewport 1200 wide over a page
// 600 wide at zoom 1.5 gives 1200 / (1.5 * 600), about 1.33; a span below 1 means the page is
// wider than the view.
void update_own_zoom_span(app::AppState& state) {
  auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
  const auto& d = state.document;
  if (!follow.following_presenter || !app::record_of<records::BoardRecord>(state).viewport_size) return;
  const float w = app::record_of<records::BoardRecord>(state).viewport_size->first;
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(w > 0) || !(d.zoom > 0)) return;
  const std::uint64_t page = follow.follow_page.value_or(d.current_page);
  if (page >= d.page_sizes.size()) return;
  const auto rotation = d.document_crop_cache.rotation_degrees;
  // On a quarter turn the page's height lies across the screen, so it takes the place of the
  // width.
  const float p = rotation == 90 || rotation == 270 ? d.page_sizes[page].second : d.page_sizes[page].first;
  if (!(p > 0)) return;
  const float span = w / (d.zoom * p);
  if (!std::isfinite(span)) return;
  follow.viewer_zoom_span = span;
  // Each change restarts the wait, so a steady run of zoom steps isn't published until it pauses.
  app::record_of<room_link::RoomsState>(state).zoom_span_changed_at = toolkit::Clock::now();
}

// Writes under a key that holds the username, so a new value replaces the user's earlier one and
// leaves other members' spans alone. Without a joined room the command channel is passed as null.
void publish_own_zoom_span(app::AppState& state) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  const auto& span = rooms.live.follow.viewer_zoom_span;
  auto& d = state.document;
  if (!span || !d.markup_doc) return;
  auto& doc = *d.markup_doc;
  auto map = doc.get_or_create_map(core::markup_maps::room_metadata);
  {
    auto txn = doc.write();
    (void)map.insert(txn, "viewer_zoom_span:" + state.history.config.username,
                     crdt::Value::number(static_cast<double>(*span)));
    txn.commit();
  }
  // Sent like the frame's other changes (a read-only member's stay unsent).
  core::RoomCommands* commands = rooms.connection.commands && room_joined(state) ? &rooms.connection.commands : nullptr;
  (void)core::publish_doc_update(doc, rooms.live.last_sent, rooms.live.link, commands);
}

void publish_own_zoom_span_when_due(app::AppState& state, toolkit::Clock::time_point now) {
  auto& at = app::record_of<room_link::RoomsState>(state).zoom_span_changed_at;
  // The wait must be longer than 500 ms: at exactly 500 nothing is sent yet.
  if (!at || now - *at <= std::chrono::milliseconds(500)) return;
  // Cleared before publishing, so one burst leads to one send and not one in every later frame.
  at.reset();
  publish_own_zoom_span(state);
}

// Returns true when the spans differ by more than one percent of the presenter's, meaning there is
// something to match. With the presenter at 1.0, an own span of 1.005 gives false and 1.02 gives
// true. A missing, non-finite or non-positive presenter span gives false.
bool zoom_chip_matches(float own_span, std::optional<float> presenter_span) {
  if (!presenter_span || !std::isfinite(*presenter_span) || !(*presenter_span > 0)) return false;
  return std::abs(own_span - *presenter_span) > 0.01f * *presenter_span;
}

void presenter_zoom_chip(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at) {
  const auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
  if (at.room() > 150 && follow.following_presenter && follow.viewer_zoom_span) {
    std::optional<float> presenter;
    if (follow.presenter_viewport.span) presenter = follow.presenter_viewport.span->x;
    const bool active = zoom_chip_matches(*follow.viewer_zoom_span, presenter);
    const char* label = active ? "Your zoom \u00b7 Match" : "Your zoom";
    at.place(ui::text_extent(label, 12).x + 18, 20);
    const ui::Response chip = ui::status_chip(context, label, active);
    (void)ui::wide_hover_text(
        context, chip,
        "This zoom is yours \u2014 the presenter cannot change it. Click to snap to their current zoom.");
    if (chip.clicked && presenter && std::isfinite(*presenter) && *presenter > 0) {
      app::record_of<room_link::RoomsState>(state).live.follow.viewer_zoom_span = *presenter;
      // Drops any wait still running, since the span is published right here and would otherwise
      // go out a second time.
      app::record_of<room_link::RoomsState>(state).zoom_span_changed_at.reset();
      publish_own_zoom_span(state);
    }
  }
}

}  // namespace tolvarine::client::rooms
