#pragma once
// The live room as the program holds it: the room the pump keeps, the
// connection to the service while one runs, and the room links waiting for
// the next frame.

#include <deque>
#include <memory>
#include <string>

#include "tolvarine/client/rooms/moderation_state.hpp"
#include "tolvarine/client/rooms/rooms_account.hpp"
#include "tolvarine/client/rooms/screens_state.hpp"
#include "tolvarine/client/rooms/share_panel_state.hpp"
#include "tolvarine/core/room/pump.hpp"
#include "tolvarine/platform/room/sync_connection.hpp"

namespace tolvarine::client::rooms {

// The answers of the room-access calls in flight (room_access.cpp) and the
// lesson kept over the open document (lesson.cpp).
struct RoomAccessAnswers;
struct KeptLesson;

struct RoomsState {
  core::LiveRoom live;
  // Empty (no commands, no inbox, no handles) while no connection runs.
  platform::SyncConnection connection;
  // Room links from the command line and from later starts, oldest first.
  std::deque<std::string> join_links;
  bool command_line_read = false;
  std::shared_ptr<RoomAccessAnswers> access_answers;  // shared with the calls' threads
  std::shared_ptr<KeptLesson> lesson;
  SharePanelState share_panel;
  ModerationState moderation;
  RoomsAccountState account;
  RoomScreensState screens;

  RoomsState() = default;
  RoomsState(RoomsState&&) noexcept = default;
  RoomsState& operator=(RoomsState&&) noexcept = default;
  // A running connection is asked to end; the thread is not waited for.
  ~RoomsState();

  bool connected() const { return connection.handles && connection.handles->connected.load(); }
  bool has_connection() const { return static_cast<bool>(connection.commands) || static_cast<bool>(connection.inbox); }
};

}  // namespace tolvarine::client::rooms
