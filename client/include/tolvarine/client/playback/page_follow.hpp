#pragma once
// The score playing, followed by the board on the page it plays.

#include <cstdint>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

// The target the view follows and the playhead, each brought into view when
// it changed, unless the pointer is dragging (then it is followed once the
// drag ends).
void follow_playback(app::AppState& state, std::uint64_t page, base::Rect full, base::Rect visible);

}  // namespace tolvarine::client::playback
