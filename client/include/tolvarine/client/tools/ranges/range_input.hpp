#pragma once
// The page canvas input of the tools that draw a mark between two ends:
// barres, ligados, metric rulers, masking tape, violin guides, piano guides
// and hairpins. A drag from a free spot makes the mark at the release; a tap
// places one of the tool's default size, a tape tap flashes or toggles the
// tape under it, and a pedal line tap adds or removes a notch.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when the markup document changed.
bool range_tool_taps(app::AppState& state, const CanvasContext& canvas);
bool range_tool_drags(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas);

// A ligado between the two ends (a level one of the tool's default length
// without an end) in the ligado tool's style, as one undo step; its id.
std::optional<std::string> create_ligado(app::AppState& state, std::uint16_t page, core::Point start,
                                         std::optional<core::Point> end, float page_width_pt, float page_height_pt);

}  // namespace tolvarine::client::tools
