#pragma once
// What the pointer shows over a page for the active tool: the brush ring of
// the ink tools, the ghost of an armed notation symbol and the tool badge
// with its crosshair.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// The armed notation symbol (one-shot, else held) drawn at the pointer over
// the page in the stamp colour, translucent, at the size it will be stamped;
// the system cursor hidden. The glyph's rectangle when it was drawn.
std::optional<base::Rect> notation_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

void tool_cursors(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
