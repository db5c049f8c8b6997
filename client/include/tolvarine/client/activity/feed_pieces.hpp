#pragma once
// The drawn pieces of the activity feed: its header, the empty feed's
// message with the rosette emblem, the header row of a group's card, the
// header row, fret-inlay dots and open arrow of its comments, and the
// "Rooms in common" choice beside the activity shared with one person, its
// rooms with a way to join them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/activity_feed.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::activity {

// "My Activity & Scores", or "Activity with <person>", over its subtitle.
void feed_header(toolkit::Context& context, const std::optional<std::string>& person);
// The banner's row: the person glyph on a 40-point disc (accent for the
// activity shared with a person, green for the user's own), then the
// header.
void banner_header(toolkit::Context& context, const std::optional<std::string>& person);
// The empty feed's message, top to bottom with each item centred in the
// width: the emblem, "Nothing here yet" and its explanation (its lines
// centred one by one).
void empty_message(toolkit::Context& context, toolkit::Color title, toolkit::Color body);
// "1 comment", else the number and " comments" (also "0 comments").
std::string group_count_text(std::size_t count);
// The header row of a group's card, its items centred on the row's height:
// in a 26-point square the document glyph for a score of this computer or
// the round badge for a room, in `glyph`; 8 points on, the title at 16
// points in the strong text colour; at the row's right end the group's
// count as a tag in the muted colour. A title too long for the room the
// count leaves it ends in an ellipsis.
void comment_group_header(toolkit::Context& context, const core::FeedThread& group, toolkit::Color glyph);
// What a comment's header row was asked in a frame: the author's name
// (when it leads on) or the open button was clicked.
struct CommentHeaderClicks {
  bool author = false;
  bool open = false;
};
// The header row of the comment at `position` of its group, as wide as the
// column and 26 high, its items centred on it: the fret of its position in
// a 10 by 22 slot; 8 points on, the author's name at 13 points (none when
// blank; a click target when `author_leads_on`), cut short of "Page " and
// the page's number at 11 points; at the row's right end the time at 11
// points, 8 points before the 24-point button that opens the comment.
CommentHeaderClicks comment_header_row(toolkit::Context& context, std::size_t position, const core::FeedEntry& entry,
                                       std::string_view time, bool author_leads_on);
// The fret of the comment at `card_index` of its group (3, 5, 7, 9, 12, 15,
// 17, 19, 21, 24 by index mod 10): one dot, or two for the twelfth and the
// twenty-fourth.
void fret_inlay_mark(toolkit::Context& context, toolkit::Point centre, std::size_t card_index, core::AppTheme theme);
// The "open" arrow pointing up and right in the rectangle.
void paint_open_arrow(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);

// The person view narrowed to one room (none: all of them).
struct ChooseRoom {
  std::optional<std::string> code;
  friend bool operator==(const ChooseRoom&, const ChooseRoom&) = default;
};
// What a comment shows before "Show more": its text trimmed, the first two
// lines of three or more, the first `limit` characters of a longer one, a
// cut text ending in "..."; whether anything was cut.
struct CommentPreview {
  std::string text;
  bool cut = false;
  friend bool operator==(const CommentPreview&, const CommentPreview&) = default;
};
inline constexpr std::size_t kCommentPreviewLimit = 140;
CommentPreview comment_preview_text(std::string_view text, std::size_t limit);
// A comment's time in the local zone, "14:05 Mar 03"; empty when the
// calendar cannot hold it.
std::string comment_time_text(std::int64_t milliseconds);
// "1 comment", "No comments yet", "3 comments".
std::string comment_count_text(std::uint64_t count);
// A room of the rooms in common as its row shows it: its name over a second
// line, the code its "Join" button asks for (none: no button), whether the
// name stands out in the accent and whether the room is live (the room the
// user is in now).
struct CommonRoom {
  std::string name;
  std::optional<std::string> second;
  std::optional<std::string> join_code;
  bool highlighted = false;
  bool live = false;
};
// The room of the code asked to be joined.
struct JoinRoomAsked {
  std::string code;
  friend bool operator==(const JoinRoomAsked&, const JoinRoomAsked&) = default;
};
inline constexpr const char* kJoinRoom = "Join";
// One row, its items centred on it: a 22-point round badge, green when the
// room is live, else in the accent; 8 points on, the name at 14 points
// (strong, or the accent when highlighted) over the second line at 11
// points in the muted colour, both cut to the room left; with a join code,
// "Join" (at least 54 by 34, in the account buttons' look) at the row's
// right end, a click on it leaving the room's code in `pending` in place of
// anything there. The button's rectangle when it was drawn.
std::optional<toolkit::Rect> common_room_row(toolkit::Context& context, const CommonRoom& room,
                                             std::optional<JoinRoomAsked>& pending);
// "All rooms" and, for each room shared with the person, an "activity_room"
// card holding its row (its code and comment count the second line; the
// room of `live_code`, where the user is now, live and without "Join"),
// the chosen room's name in the accent and its card ringed. A click on a
// card (but for its Join button) or on "All rooms" leaves its choice in
// `pending` unless something is already there; "Join" leaves its room in
// `join`.
void rooms_filter(toolkit::Context& context, const std::optional<std::string>& chosen,
                  std::optional<ChooseRoom>& pending, const std::vector<core::RoomActivitySummary>& rooms,
                  const std::optional<std::string>& live_code, std::optional<JoinRoomAsked>& join);

}  // namespace tolvarine::client::activity
