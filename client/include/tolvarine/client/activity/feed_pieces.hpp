#pragma once
// The drawn pieces of the activity feed: its header, the empty state with
// the rosette emblem, the fret-inlay dots and open arrow of its comment
// cards, and the "Rooms in common" choice beside the activity shared with
// one person.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/activity_feed.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::activity {

// "My Activity & Scores", or "Activity with <person>", over its subtitle.
void activity_feed_header(toolkit::Context& context, const std::optional<std::string>& person);
// The emblem and "Nothing here yet" with its explanation.
void activity_feed_empty_state(toolkit::Context& context, toolkit::Color title, toolkit::Color body);
// The fret of the card (3, 5, 7, 9, 12, 15, 17, 19, 21, 24 by index mod 10):
// one dot, or two for the twelfth and the twenty-fourth.
void fret_inlay_mark(toolkit::Context& context, toolkit::Point centre, std::size_t card_index, core::AppTheme theme);
// The "open" arrow pointing up and right in the rectangle.
void paint_open_arrow(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);

// The person view narrowed to one room (none: all of them).
struct ChooseRoom {
  std::optional<std::string> code;
  friend bool operator==(const ChooseRoom&, const ChooseRoom&) = default;
};
// "1 comment", "No comments yet", "3 comments".
std::string comment_count_text(std::uint64_t count);
// "All rooms" and a row for each room shared with the person; a click
// leaves its choice in `pending` unless something is already there.
void activity_rooms_filter(toolkit::Context& context, const std::optional<std::string>& chosen,
                           std::optional<ChooseRoom>& pending, const std::vector<core::RoomActivitySummary>& rooms);

}  // namespace tolvarine::client::activity
