#pragma once
// Ink of the pencil, highlighter and magic pen on one page: a drag draws a
// live stroke (straight with the tool's Straight Line toggle, snapped to 45
// degrees with Shift; smart ink for the magic pen), the drag's end commits
// it as one undo step, and a pen tap places a dot.

#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when the markup document changed.
bool ink_input(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

// Puts the recognised shape on the live stroke while the pen rests, or the
// drawn points back when the shape was withdrawn; true when the stroke changed.
bool apply_smart_ink_shape(records::SmartInkStroke& smart_ink, core::StrokeData& stroke, float width_px,
                           float height_px);

// A new record id: a version-7 UUID's text.
std::string new_record_id();

}  // namespace tolvarine::client::tools
