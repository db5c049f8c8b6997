#pragma once
// Whether the page in view takes part in the score's playing order.

#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::app {

// Whether a bar of the playing order lies on the first page in view (the
// current page, kept to the pages there are, or the first of its pair in
// the two-page view); false without a reading.
bool page_in_play_order(const AppState& state);

}  // namespace tolvarine::client::app
