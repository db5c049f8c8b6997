#pragma once
// The activity page, shown in the dashboard's place: every comment the user
// can see across the recent scores and rooms, by score or room, newest
// first, found by a search and with or without the user's own; or the
// activity shared with one person, narrowed to one of the rooms in common
// when the user chooses, each of those rooms with a way to join it. A
// comment's open button opens its score (or joins its room) and goes to the
// comment.

#include <cstddef>
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::activity {

// How many groups of comments (by score or room) the page shows, each in a
// card of its own 16 points below the one before, and how many comments of
// each; a group's header counts all of its comments.
inline constexpr std::size_t kFeedThreadsShown = 8;
inline constexpr std::size_t kFeedEntriesShown = 5;
inline constexpr float kGroupCardGap = 16;
inline constexpr const char* kOpenCommentHover = "Open this comment in the score";
inline constexpr const char* kShowMore = "Show more";
inline constexpr const char* kShowLess = "Show less";
// How long a comment waits for its score's pages before it is given up.
inline constexpr double kFeedOpeningSeconds = 30;

// The width of the "Mine" toggle and the bounds of the search field's.
inline constexpr float kMineToggleWidth = 72, kFeedSearchMinWidth = 160, kFeedSearchMaxWidth = 320;

// The page's sections are revealed one after another: the toolbar (with the
// banner of the room the view is narrowed to) first, the banner of whose
// activity it is second, then the list: the empty card, or the cards of
// the groups at consecutive positions from the third, or from the fourth
// after the rooms in common.
inline constexpr int kListRevealIndex = 2;

// On a wide page the rooms in common of a person's activity stand in a
// column beside the comments, 24 points from them, revealed at the third
// section's time (0.08 s in) in either layout; the column's width for the
// page's width W: 0.38 of (W - 24), at most 380.
inline constexpr float kRoomsColumnGap = 24, kRoomsColumnMaxWidth = 380;
inline constexpr int kRoomsRevealIndex = 2;
float activity_rooms_width(float page_width);

// The feed's cards, drawn at once: the banner of whose activity it is and
// a card for each group of comments, or the empty card.
void activity_feed_card(app::AppState& state, toolkit::Context& context);
// The whole page in the dashboard's column: the toolbar, the banner of the
// one room the view is narrowed to, then the cards (the rooms column beside
// the comments in the dashboard's wide layout); the toolbar's request
// carried out after the frame.
void activity_page(app::AppState& state, toolkit::Context& context);
// Carries the feed's open request on, frame after frame: opens the score or
// joins the room, then, once its pages are known, goes to the comment's page
// and place and opens the comment.
void open_feed_comment_step(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::activity
