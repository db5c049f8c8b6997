#pragma once
// The play button of a masking tape on the page: a press on it plays the
// notes the tape hides, or stops them while they play.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::playback {

// True from a press on a tape's play button of this page until the press
// is released: the press toggled the tape's hidden notes and no tool is to
// take it. The press is kept in the context's memory until its release.
bool tape_play_press(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas);

// Whether a press that began on a tape's play button is still held.
bool tape_button_held(toolkit::Context& context);

}  // namespace tolvarine::client::playback
