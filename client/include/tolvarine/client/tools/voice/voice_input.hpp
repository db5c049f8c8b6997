#pragma once
// The voice highlighter on one page: a drag along a voice gathers its path
// (the painter shows it while it grows), the drag's end writes the voice
// highlight, a tap writes one at the tapped note.

#include <cstdint>
#include <vector>

#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// Writes a voice highlight through the smoothed path; false, writing
// nothing, when the path is empty.
bool create_voice_highlight(app::AppState& state, std::uint16_t page, const std::vector<base::Point>& points);
// True when the markup document changed.
bool voice_highlight_input(app::AppState& state, const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
