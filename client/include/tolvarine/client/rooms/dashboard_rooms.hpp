#pragma once
// The dashboard's rooms: a card of the rooms joined or made on this
// computer, newest first (the archived ones left out), each walked into
// with a click, archived with its cross or deleted with its bin; and the
// prompt that starts a room from a score.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/worker/app_actions.hpp"
#include "tolvarine/core/room/room_records.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kCreateRoomPromptId = "create_room_prompt";
inline constexpr std::size_t kDashboardRoomsShown = 8;

// The recent rooms the card lists, newest first: not archived, at most
// eight.
std::vector<const core::HistoryItem*> dashboard_rooms(const core::HistoryConfig& config,
                                                      std::string_view live_code = {});
// A recent room as the card shows it.
core::RoomCard room_card_of_item(const core::HistoryItem& item);
// The card's footer label: the ownership line (for a room not hosted, the
// owner known from the recent item) and when the room was last joined.
std::string dashboard_room_label(const core::HistoryItem& item, std::int64_t now_s);
// The room's name in the recent list when it has one, else its code.
std::string room_display_name(const core::HistoryConfig& config, std::string_view code);

// The card, and under it the notice of the room it archived last.
void recent_card(app::AppState& state, toolkit::Context& context);
// Archives the recent room here (or, with `archived` false, brings it back),
// and on the account's other devices when signed in, the calls reaching the
// service in the order made. False when the room is not listed or the
// settings file could not be written (the status line says so).
bool set_recent_room_archived(app::AppState& state, const std::string& code, bool archived);
// The home screen's gestures that are the rooms': a recent room joined (at
// its zoom), archived (here when listed, on the account anyway, with the
// notice), brought back, asked to be deleted, or shown in "Room Info"; an
// invitation answered on the dashboard (SetInvitationsView: 1 accepts, 0
// declines, then the invitation's id); the rooms' screens reset when the
// account is left (ResetRoomsView). False for any other.
bool perform_room_app_action(app::AppState& state, toolkit::Context& context, core::library::AppAction& action);
// Forgets what the rooms' screens showed of the account (the search's rooms
// and text, "Room Info", a deletion question, the archived notice, the
// invitation banner and its answer) and asks for the invitations again.
void reset_view(app::AppState& state, toolkit::Context& context);

// After the card archived a room: "Archived <name>" and "Undo" at the
// bottom of the dashboard, for ten seconds or until undone.
inline constexpr double kArchivedNoticeSeconds = 10;
inline constexpr const char* kArchivedNoticeId = "archived_room_notice";
inline constexpr const char* kArchivedUndoRectId = "archived_room_undo";
struct ArchivedRoomNotice {
  std::string code;
  std::string name;
  double shown_at = 0;  // the frame input's time
};
void note_archived_room(toolkit::Context& context, ArchivedRoomNotice notice);
// The notice while it lasts; none after ten seconds or an undo.
const ArchivedRoomNotice* archived_room_notice(toolkit::Context& context);
// The recent rooms card without a room, in an empty-state card.
inline constexpr const char* kNoRecentRoomsText = "No rooms yet. Join one with a code above.";

// Draws the notice; a click on "Undo" brings the room back.
void archived_room_notice_area(app::AppState& state, toolkit::Context& context);

// "Create a room": the prompt's modal while it is open (Escape is "Not
// now"); the library screen to pick a score (the score opened there becomes
// the room's), or the file chooser (the file opened becomes the room's).
void open_create_room_prompt(toolkit::Context& context);
bool create_room_prompt_open(toolkit::Context& context);
// How the score of the room being created is chosen, kept with the
// prompt's widget memory; none again once the library's picking ends.
enum class CreateRoomSource : std::uint8_t { None = 0, FromLibrary = 1, FromFile = 2 };
CreateRoomSource create_room_source(toolkit::Context& context);
void create_room_prompt_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
