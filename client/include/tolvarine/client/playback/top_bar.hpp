#pragma once
// The score's playback in the open score's top row.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {
struct TopBarRow;
}  // namespace tolvarine::client::chrome

namespace tolvarine::client::playback {

inline constexpr const char* kPlaybackOptionsOpenId = "playback_options_open";
inline constexpr const char* kPlaybackOptionsPopupId = "playback_options_popup";

// Play or Pause and the options' button, while the score is read or has a
// bar that can play and the row has room; the options close otherwise.
void playback_top_bar(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at);
// The playback options' popup below its button while it is open, after
// the top row was drawn.
void playback_options_popup(app::AppState& state, toolkit::Context& context);
// Whether the popup is open (kept in the widget memory).
bool playback_options_open(toolkit::Context& context);

}  // namespace tolvarine::client::playback
