#pragma once
// The room window's parts beside the share panel's pieces: where the window
// stands (beside the room key while the key is shown), the people present,
// the members it lists (the six people met most recently), the lists of a
// running room (the people invited, the requests to present), a member's
// profile card, a student added to the roster, the room's link copied, the
// lesson recap and a report on the room. What they keep between frames
// lives with the window's widget memory; the actions they leave are carried
// out after the window is drawn.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/rooms/room_rows.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/room_calls.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kLinkCopied = "Link copied.";
inline constexpr const char* kSignInToAddStudents = "Sign in to add students.";
// Students are the host's: a student's link leads into a room its teacher hosts.
inline constexpr const char* kOnlyTheHostAddsStudents = "Only the room's host can add students to it.";

namespace room_window {
struct CopyLink {
  std::string text;
};
struct LessonRecap {};
struct AddStudent {
  std::string name, note;
  std::optional<std::string> room_code;
};
struct ReportRoom {
  std::string name;
};
struct Profile {
  std::string name;
};
struct CloseProfile {};
}  // namespace room_window
using RoomWindowAction =
    std::variant<RoomPanelAction, room_window::CopyLink, room_window::LessonRecap, room_window::AddStudent,
                 room_window::ReportRoom, room_window::Profile, room_window::CloseProfile>;

// The room's invitations as the service last listed them, and the answer of
// a call about them on its way (shared with the call's thread).
struct RoomInvitationsAnswer;
// The student "Add to Roster" asked the service for, on its way back (shared
// with the call's thread).
struct RoomLinkAnswer;

struct RoomWindowState {
  std::optional<toolkit::Rect> button_rect;  // the room key, as last drawn
  float window_height = 0;                   // the window's, as last drawn
  std::optional<std::string> profile_card_user;
  std::optional<std::string> share_link;  // the link last copied
  std::optional<std::string> share_error;
  std::optional<std::string> share_status;  // "Link for <student> copied."
  bool link_copied = false;                 // "Link copied." shows
  bool add_student_open = false;
  std::string student_name, student_note;
  bool invitations_asked = false;  // since the window opened
  std::string invitations_room;    // the room the list is of
  std::optional<std::vector<core::RoomInvitation>> invitations;
  std::shared_ptr<RoomInvitationsAnswer> invitations_answer;
  std::shared_ptr<RoomLinkAnswer> link_answer;
  std::optional<RoomWindowAction> action;
};
RoomWindowState& room_window_state(toolkit::Context& context);

// True when the name, trimmed and without one leading "@", is not empty and
// is neither the settings user name nor the signed-in account's user name
// (read the same way).
bool is_other_user(const app::AppState& state, std::string_view name);
// The user's own name in the window: the account's display name when
// signed in, else the name the room knows a guest by (a lesson's student),
// else the settings user name; possibly empty.
std::string room_window_user_name(const app::AppState& state);
// The user's own name when not empty, and everyone seen in the room;
// sorted, each once.
std::set<std::string> present_user_names(const app::AppState& state);
// Shows the profile card of another member; the user's own name opens none.
void show_profile_card(const app::AppState& state, RoomWindowState& window, std::string_view name);
// Who hosts the open room: the user when they host it (the account's user
// name, else the settings one), else the host its recent item names (none
// while it names none); none without a room.
std::optional<std::string> room_host_name(const app::AppState& state);

// Where the window stands: its bottom-left corner 12 right of and 4 below
// the room key's bottom-right corner, else its bottom-right corner 20 and
// 50 in from the screen's. A window `height` tall that would reach above
// the screen's top (less 16) beside the key moves down just enough, its
// foot no lower than 16 above the screen's (taller, it scrolls). The
// position and the window's pivot.
struct RoomWindowPlacement {
  toolkit::Point at, pivot;
};
RoomWindowPlacement room_window_placement(const std::optional<toolkit::Rect>& button, const toolkit::Rect& screen,
                                          float height = 0);

// The room's invitations asked of the service (the host, signed in); `then`
// is a call made first on the same thread (an invitation sent or withdrawn)
// whose line, when it gives one, shows as the panel's outcome.
using InvitationsCall =
    std::function<std::optional<std::string>(core::HttpTransport&, const std::string& base, const std::string& token)>;
bool request_room_invitations(app::AppState& state, toolkit::Context& context, InvitationsCall first = {});
// The answers that came back, into the window's record and the panel.
void take_room_invitations(app::AppState& state, toolkit::Context& context);
// The student the window's "Add to Roster" made: their join link copied
// ("Link for <name> copied.") and the form emptied; or why none was made,
// on the window's error line.
void take_room_link(app::AppState& state, toolkit::Context& context);

// The running room's parts of the window: the lists, the profile card, the
// add-student form and the room's buttons.
// The host's lists: the people invited (with "Revoke" while pending), and
// the members asking to present.
void room_window_invited(app::AppState& state, toolkit::Context& context, RoomWindowState& window);
void room_window_requests(app::AppState& state, toolkit::Context& context, RoomWindowState& window);
void profile_card(app::AppState& state, toolkit::Context& context, RoomWindowState& window);
void room_window_actions(app::AppState& state, toolkit::Context& context, RoomWindowState& window);
// Carries out and empties the window's action.
void carry_out_room_window_action(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
