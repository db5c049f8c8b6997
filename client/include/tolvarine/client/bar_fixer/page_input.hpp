#pragma once
// The bar fixer's gestures on a page: a click is a press of the inspector's
// tab at that point, a drag takes up a note and moves it by staff steps, and
// the pointer shows the vertical resize shape while a note is moved.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// Nothing unless the bar fixer is the tool; whether the page changed.
bool bar_fixer_page_input(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas);

}  // namespace tolvarine::client::bar_fixer
