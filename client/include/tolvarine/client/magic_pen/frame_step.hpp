#pragma once
// The magic pen's step of every frame, before the board: it ends a lent
// eraser or mover after its gesture, closes the dials on Escape, drops the
// dial and the lent tool when another tool is chosen, and lets the press a
// dial used up go once every button is up.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::magic_pen {

void magic_pen_frame_step(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::magic_pen
