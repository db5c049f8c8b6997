#pragma once
// The play button of a masking tape on the page: a press on it plays the
// notes the tape hides, or stops them while they play.

#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True from a press on a tape's play button of this page until the press
// is released: the press toggled the tape's hidden notes and no tool is to
// take it.
bool tape_play_press(app::AppState& state, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
