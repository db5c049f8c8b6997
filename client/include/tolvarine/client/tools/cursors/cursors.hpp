#pragma once
// What the pointer shows over a page for the active tool: the brush ring of
// the ink tools and the tool badge with its crosshair.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

void tool_cursors(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
