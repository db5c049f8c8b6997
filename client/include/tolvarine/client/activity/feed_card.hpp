#pragma once
// The dashboard's activity feed: every comment the user can see across the
// recent scores and rooms, by score or room, newest first, with a search.

#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::activity {

// How many threads the card lists, and how many comments of each.
inline constexpr std::size_t kFeedThreadsShown = 8;
inline constexpr std::size_t kFeedEntriesShown = 5;

void activity_feed_card(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::activity
