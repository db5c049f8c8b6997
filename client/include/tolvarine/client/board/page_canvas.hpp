#pragma once
// The page canvas: run once for every page the board shows. It registers
// the page for the board (its rectangle, whether it is visible, the most
// visible page, the page under the pointer) and serves a scroll-to-page
// request aimed at it.

#include "tolvarine/client/records/placement.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::board {

// `visible` is the board's viewport in screen points. Scrolls the current
// scroll area.
void page_canvas_ui(app::AppState& state, toolkit::Context& context, const records::PagePlacement& placement,
                    base::Rect visible, records::BoardFrameReport& report);

}  // namespace tolvarine::client::board
