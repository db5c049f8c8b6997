#pragma once
// The rooms of the account on the library screen: the search bar, the grid
// of room cards with its status texts, a card's body (its art and footer),
// the search sent to the service with only its latest answer kept, and the
// question before a room is deleted.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/room_link/screens_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kRoomsViewWindowId = "library_rooms_view";
inline constexpr const char* kDeleteRoomWindowId = "delete_room_confirm";
inline constexpr std::size_t kRoomsShown = 10;

namespace rooms_view {
struct SearchRooms {
  std::string text;
};
struct EnterRoom {
  std::string room_code;
};
// The card's "Info" pill: the room's "Room Info" window.
struct OpenRoomInfo {
  core::RoomCard room;
};
}  // namespace rooms_view
using RoomsViewAction = std::variant<rooms_view::SearchRooms, rooms_view::EnterRoom, rooms_view::OpenRoomInfo>;

// The columns of the grid for the width: floor((width + 12) / 202) in 1..5.
int room_grid_columns(float width);
// "Your room", "Owned by Lena" or "Shared with you".
std::string room_owner_line(const core::RoomCard& room);
// The empty-state text of the grid when nothing is drawn; none when some
// room matches.
std::optional<std::string> grid_notice(const std::optional<room_link::RoomSearchState>& search, std::string_view query);

void search_bar(toolkit::Context& context, std::string& search_text, std::optional<RoomsViewAction>& action);
// The first page of a room's score when the library holds the same file,
// or none (also while it is being made).
using RoomThumbnail = std::function<const toolkit::Texture*(const core::RoomCard&)>;
void list_screen(toolkit::Context& context, const std::optional<room_link::RoomSearchState>& search,
                 std::string_view search_text, std::optional<RoomsViewAction>& action,
                 const RoomThumbnail& thumbnail = {});
// What a card was clicked for: walking into the room (anywhere on the card
// but its footer's buttons), the room's details (the "Info" pill), or
// archiving or deleting the room (the dashboard's buttons). Where its art
// was drawn is kept under the room's code (`read_room_art_layout`).
struct RoomCardClicks {
  bool clicked = false;
  bool info_clicked = false;
  bool archive_clicked = false;
  bool delete_clicked = false;
};
// The dashboard's footer: its label, green while the room is live, and the
// archive and delete buttons at the right.
struct ManageFooter {
  std::string label;
  bool live = false;
};
// Where a card's art put its parts, kept for the screens around the card
// (the dashboard places its badge by it): one rectangle per avatar of the
// people pill in drawing order, the art, the title, the people pill, the
// code line or chip and the live dot when drawn, and whether the art is
// the score's page rather than the placeholder.
struct RoomArtLayout {
  std::vector<toolkit::Rect> avatar_rects;
  toolkit::Rect art_rect, title_rect, pill_rect;
  bool code_shown = false;
  toolkit::Rect code_rect;
  bool live_dot_shown = false;
  toolkit::Rect live_dot_rect;  // the dot's centre ± 4
  bool thumbnail_shown = false;
  friend bool operator==(const RoomArtLayout&, const RoomArtLayout&) = default;
};
// Paints a card's art into `art` (only while the painter is visible) and
// says where its parts went.
RoomArtLayout room_card_art(toolkit::Context& context, toolkit::Rect art, const core::RoomCard& room, bool live,
                            const toolkit::Texture* thumbnail);
// The art layout the room's card left this frame or earlier; none when no
// card of the room was drawn.
std::optional<RoomArtLayout> read_room_art_layout(toolkit::Context& context, std::string_view room_code);
// The whole card's rectangle (its margins, art and footer) as the room's
// card last drew it; none before.
std::optional<toolkit::Rect> read_room_card_rect(toolkit::Context& context, std::string_view room_code);
// One inset card `width` wide, keyed by the room (it brightens while the
// pointer is over it), around the art (the top of the score's first page with
// the room's name in a pill, or the placeholder with the title and the
// code), the people (up to three avatars, and a pulsing dot while the room
// is live), and the footer: the ownership line with the "Info" pill, or the
// dashboard's when `manage` is given. The library's card tells, when the
// pointer rests on it, that a click walks in (`room_card_hover_text`); the
// dashboard's has no hover text of its own.
RoomCardClicks room_card(toolkit::Context& context, const core::RoomCard& room, float width, bool live,
                         const toolkit::Texture* thumbnail = nullptr, const ManageFooter* manage = nullptr);
// "Your room. Click to walk in." for a room the user hosts, else "Click to
// walk in.".
std::string_view room_card_hover_text(const core::RoomCard& room);
// A 22-point square icon that takes no clicks of its own (the card routes
// them by its rectangle): red on a faint red ground while hovered, muted
// otherwise, with its hover text.
toolkit::Rect room_icon_button(toolkit::Context& context, std::string_view key, const ui::IconPainter& icon,
                               std::string_view hover_text);

// The cards in rows of room_grid_columns, 12 apart: a click walks into the
// room, one on its "Info" pill opens its details.
void room_cards_grid(toolkit::Context& context, const std::vector<const core::RoomCard*>& rooms,
                     const std::set<std::string>& live_codes, std::optional<RoomsViewAction>& action,
                     const RoomThumbnail& thumbnail = {});
// Carries out what the rooms view or a room card asked.
void perform_view_action(app::AppState& state, toolkit::Context& context, RoomsViewAction action);

// Asks the service for the account's rooms matching the text; an answer
// to an older search is dropped.
void search_rooms(app::AppState& state, std::string_view text);
// A room's latest status as the room-status service reported it: the
// people in the room now.
struct RoomStatus {
  std::vector<std::string> members;
};
using RoomStatuses = std::map<std::string, RoomStatus>;  // by room code
// The latest statuses, kept in the toolkit's memory; each report replaces
// them whole.
RoomStatuses& room_statuses(toolkit::Context& context);
// The codes of the rooms whose latest status lists at least one person.
std::set<std::string> live_room_codes(const RoomStatuses& statuses);

// The search's answer, once per frame, and the live rooms marked from the
// latest room statuses.
void search_step(app::AppState& state, toolkit::Context& context);
// While the library screen shows its Rooms scope.
bool rooms_view_shown(const app::AppState& state);
void view_window(app::AppState& state, toolkit::Context& context);
// The "Room Info" window of the room whose "Info" pill was clicked; the
// owner's saved details go to the service on a thread of their own and
// replace the card's.
bool room_info_open(const app::AppState& state);
void room_info_window(app::AppState& state, toolkit::Context& context);

// The deletion question's body; `decision` 0 deletes, 1 keeps the room.
void delete_room_confirm_body(toolkit::Context& context, std::string_view room_name, bool signed_in,
                              std::optional<int>& decision);
bool delete_room_asks(const app::AppState& state);
void delete_room_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
