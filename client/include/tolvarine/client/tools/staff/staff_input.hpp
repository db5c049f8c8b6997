#pragma once
// The staff tool on one page: a click on paper drops a bar, a drag on paper
// draws one; a drag on the current bar's handles moves it, stretches it or
// scales it; a click on a bar selects a head or an event or writes the armed
// note into a free slot (a chord tone over a note when chords are armed).

#include <optional>

#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::tools {

// True when the markup document changed.
bool staff_tool_input(app::AppState& state, const CanvasContext& canvas);

// The bar as the running drag would leave it with the pointer at `n`
// (normalised); none without a drag.
std::optional<core::StaffBarData> staff_drag_preview(app::AppState& state, core::Point n, base::Point page_px,
                                                     float scale);

}  // namespace tolvarine::client::tools
