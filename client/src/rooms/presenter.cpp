/*
 * Changes who presents in a room and adjusts the local follow state to suit. The presenter's id
 * lives in the room's markup document, so taking and giving up the role both write there and then
 * reset what was being followed. The menu-level actions check the current presenter first and then
 * go through those two writes or send a request.
 */
#include "tolvarine/client/rooms/presenter.hpp"

#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/room/metadata.hpp"

namespace tolvarine::client::rooms {
using app::AppState;

namespace {

// Null when there is no command channel or the open document isn't a room, so callers can pass the
// result on directly.
core::RoomCommands* commands_of(AppState& state) {
  auto& c = app::record_of<room_link::RoomsState>(state).connection.commands;
  return c && app::is_room(state.document) ? &c : nullptr;
}

// Clears the page, target and viewport taken from the last presenter, so that nothing of theirs
// carries over to the next one. It leaves following_presenter and viewer_zoom_span for the caller
// to set.
void reset_follow(core::PresenterFollow& follow) {
  follow.follow_page.reset();
  follow.follow_target.reset();
  follow.presenter_viewport = {};
  follow.presence_only = false;
}

}  // namespace

std::optional<std::string> active_presenter(AppState& state) {
  if (!app::is_room(state.document) || !state.document.markup_doc) return std::nullopt;
  return core::read_active_presenter_id(*state.document.markup_doc);
}

// Naming anyone else turns following on for this user, and naming the user turns it off. Does
// nothing outside a room.
void set_active_presenter(AppState& state, std::string_view username, std::string_view display_name) {
  auto& d = state.document;
  if (!app::is_room(d) || !d.markup_doc) return;
  auto& room = app::record_of<room_link::RoomsState>(state).live;
  core::write_active_presenter_id(*d.markup_doc, room.last_sent, room.link, commands_of(state), username);
  app::set_status_text(state, "👑 " + std::string(display_name) + " is now the presenter");
  auto& follow = room.follow;
  const bool me = username == state.history.config.username;
  follow.following_presenter = !me;
  if (!me) follow.viewer_zoom_span = core::has_viewer_zoom_span(*d.markup_doc, state.history.config.username);
  reset_follow(follow);
}

void stop_presenting(AppState& state) {
  auto& d = state.document;
  if (!app::is_room(d) || !d.markup_doc) return;
  auto& room = app::record_of<room_link::RoomsState>(state).live;
  core::write_active_presenter_id(*d.markup_doc, room.last_sent, room.link, commands_of(state), "");
  reset_follow(room.follow);
  room.follow.following_presenter = false;
  // Has to come after reset_follow, which sets this flag to false.
  room.follow.presence_only = true;
  app::set_status_text(state, "You stopped presenting");
}

// Makes the command harmless for everyone else: without this check it would take the role from
// whoever holds it.
void stop_presenting_if_presenter(AppState& state) {
  if (auto presenter = active_presenter(state); presenter && *presenter == state.history.config.username)
    stop_presenting(state);
}

void ask_to_present(AppState& state) {
  if (!app::is_room(state.document)) return;
  // With no active presenter the optional is empty and compares unequal to the username, so this
  // is false.
  const bool presenting = active_presenter(state) == state.history.config.username;
  if (core::request_to_present(app::record_of<room_link::RoomsState>(state).live.link, presenting,
                               state.history.config.username, commands_of(state)))
    app::set_status_text(state, "Requested to present");
}

void start_presenting_as_host(AppState& state) {
  const std::string& me = state.history.config.username;
  // Requires the host of a joined room, and skips the write when the host already presents.
  if (!state.document.room_host || !app::record_of<room_link::RoomsState>(state).live.link.joined() ||
      active_presenter(state) == me)
    return;
  set_active_presenter(state, me, me);
}

}  // namespace tolvarine::client::rooms
