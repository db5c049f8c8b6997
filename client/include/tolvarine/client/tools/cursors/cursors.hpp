#pragma once
// What the pointer shows over a page for the active tool: the brush ring of
// the ink tools, the ghosts of an armed notation symbol and of the staff
// tool's note, and the tool badge with its crosshair.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/tools/tool.hpp"

struct ImDrawList;

namespace tolvarine::client::tools {

// The armed notation symbol (one-shot, else held) drawn at the pointer over
// the page in the stamp colour, translucent, at the size it will be stamped;
// the system cursor hidden. The glyph's rectangle when it was drawn.
std::optional<base::Rect> notation_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

// The badge in its 20 by 20 box: the icon (the rail's drawing, or a glyph
// of 16 points centred in the box) over a light halo of eight shifted
// copies, and for a badge tool a small crosshair on the pointer.
void paint_tool_cursor_badge(toolkit::Context& context, ImDrawList* layer, const core::ToolCursorBadge& badge,
                             base::Point pointer, base::Rect box);

// The brush ring, the staff ghost and the tool badge, in that order.
void tool_cursors(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
