#pragma once
// The top of the activity page: the toolbar with the way back to the
// dashboard, the "Mine" toggle and the search field, and, while the view
// is narrowed to one room, the banner that names it with "Show all rooms".
// Both only leave a request in the page's slot; the page carries it out
// after the frame.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::lessons {
struct LessonsState;
}

namespace tolvarine::client::activity {

inline constexpr const char* kBackToDashboard = "\u2039  Back to Dashboard";
inline constexpr const char* kMine = "Mine";
inline constexpr const char* kMineHover = "Include comments you wrote";
inline constexpr const char* kFeedSearchHint = "Search comments or rooms";
inline constexpr const char* kShowAllRooms = "Show all rooms";

struct BackToDashboard {
  friend bool operator==(const BackToDashboard&, const BackToDashboard&) = default;
};
struct ToggleMine {
  friend bool operator==(const ToggleMine&, const ToggleMine&) = default;
};
// The view narrowed to that room, or to none of them (all rooms).
struct SetRoomFilter {
  std::optional<std::string> room;
  friend bool operator==(const SetRoomFilter&, const SetRoomFilter&) = default;
};
using FeedRequest = std::variant<BackToDashboard, ToggleMine, SetRoomFilter>;

struct FeedToolbarInputs {
  toolkit::Color back_color;
  float search_width = 300;
  float toggle_width = 72;
  bool mine = true;  // the user's own comments are listed
};

// "Mine" in its toggle look, 13 points, strong only when selected.
ui::ButtonStyle mine_toggle_style(core::AppTheme theme, bool selected);

// One row: the way back, then, pushed to the right edge, the toggle and
// the search field bound to `search`. A click leaves its request in
// `slot`, replacing what was there.
void activity_feed_toolbar(toolkit::Context& context, const FeedToolbarInputs& in, std::string& search,
                           std::optional<FeedRequest>& slot);
// "Showing " and the room's name at 12 points in `muted`, then "Show all
// rooms" in `accent`, which asks for all the rooms again.
void feed_room_filter_banner(toolkit::Context& context, std::string_view room_name, toolkit::Color accent,
                             toolkit::Color muted, std::optional<FeedRequest>& slot);

// Carries a request out on the feed's state: back to the dashboard (the
// page closed, its person and room forgotten), the user's own comments
// listed or left out, the room filter set.
void apply_feed_request(lessons::LessonsState& lessons, const FeedRequest& request);

}  // namespace tolvarine::client::activity
