#pragma once
// The dashboard's rooms: a card of the rooms joined or made on this
// computer, newest first (the archived ones left out), each walked into
// with a click, archived with its cross or deleted with its bin; and the
// prompt that starts a room from a score.

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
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

void recent_rooms_card(app::AppState& state, toolkit::Context& context);
// Archives the recent room here, and on the account's other devices when
// signed in; the status line names it.
void archive_recent_room(app::AppState& state, const std::string& code);

// "Create a room": the prompt's modal while it is open (Escape is "Not
// now"); the library screen to pick a score, or the file chooser.
void open_create_room_prompt(toolkit::Context& context);
bool create_room_prompt_open(toolkit::Context& context);
void create_room_prompt_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
