#pragma once
// Dragging the pressed item: the whole record, or one handle of it, follows
// the pointer frame by frame, carried onto the next or previous page past
// the page's edges. One drag is one undo step.

#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when the pressed item was moved this frame.
bool mover_drag_step(app::AppState& state, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
