#pragma once
// The live room as the program holds it: the room the pump keeps, the
// connection to the service while one runs, and the room links waiting for
// the next frame.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/client/room_link/moderation_state.hpp"
#include "tolvarine/client/room_link/room_form.hpp"
#include "tolvarine/client/room_link/rooms_account_state.hpp"
#include "tolvarine/client/room_link/screens_state.hpp"
#include "tolvarine/client/room_link/share_panel_state.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/room/audition_follow.hpp"
#include "tolvarine/core/room/pump.hpp"
#include "tolvarine/platform/playback/score_player.hpp"
#include "tolvarine/platform/room/sync_connection.hpp"

namespace tolvarine::client::rooms {
struct RoomAccessAnswers;
struct KeptLesson;
struct InvitationReplies;
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::room_link {

// The answers of the room-access calls in flight (room_access.cpp) and the
// lesson kept over the open document (lesson.cpp).
// The service's answers to accepted invitations (invitations.cpp).

// The answer given on the invitation banner, carried out after the banner.
struct InvitationAnswer {
  bool accept = false;  // else declined
  std::uint64_t id = 0;
  bool operator==(const InvitationAnswer&) const = default;
};

struct RoomsState {
  core::LiveRoom live;
  // Empty (no commands, no inbox, no handles) while no connection runs.
  platform::SyncConnection connection;
  // Room links from the command line and from later starts, oldest first.
  std::deque<std::string> join_links;
  // A room asked for while nobody was signed in; carried out after sign-in.
  std::optional<RoomRequest> pending_room_request;
  bool command_line_read = false;
  // When the room being joined was asked for (the frame's input time).
  std::optional<double> joining_since;
  std::shared_ptr<rooms::RoomAccessAnswers> access_answers;  // shared with the calls' threads
  std::shared_ptr<rooms::KeptLesson> lesson;
  SharePanelState share_panel;
  ModerationState moderation;
  RoomsAccountState account;
  RoomScreensState screens;

  // The room owner's audition as the room last announced it, what plays it
  // here, and whether it is muted here (this member alone).
  std::optional<core::RoomAuditionState> audition;
  core::RoomAuditionSlot audition_slot;
  bool audition_muted = false;
  // What sounds it here: the passage's player and the last tapped note's.
  std::optional<platform::ScorePlayer> audition_player;
  std::optional<platform::ScorePlayer> audition_tap_player;

  // When someone last arrived in the room (the frame's input time): the
  // room key's dot pulses from it, and it is cleared when the pulse ends.
  std::optional<double> arrival_mark;

  // The local presenter's wish to show two pages side by side.
  bool presenter_two_page = false;
  // The last change of the user's own zoom span while following; it is
  // published to the room half a second after it.
  std::optional<std::chrono::steady_clock::time_point> zoom_span_changed_at;

  // Invitations of this signed-in period already taken in; the one the
  // banner shows; the banner's answer.
  std::set<std::uint64_t> seen_invitation_ids;
  bool invitations_primed = false;
  std::optional<core::InvitationRecord> invitation_banner;
  std::optional<InvitationAnswer> pending_invitation_action;
  std::optional<double> invitations_asked_at;                    // the input time the account's list was last asked for
  std::shared_ptr<rooms::InvitationReplies> invitation_replies;  // shared with the answers' threads
  // How the desktop is told of a new invitation; empty: through its
  // notification service (not in a headless run).
  std::function<void(std::string)> notify_desktop;

  RoomsState() = default;
  RoomsState(RoomsState&&) noexcept = default;
  RoomsState& operator=(RoomsState&&) noexcept = default;
  // A running connection is asked to end; the thread is not waited for.
  ~RoomsState();

  bool connected() const { return connection.handles && connection.handles->connected.load(); }
  bool has_connection() const { return static_cast<bool>(connection.commands) || static_cast<bool>(connection.inbox); }
};

}  // namespace tolvarine::client::room_link
