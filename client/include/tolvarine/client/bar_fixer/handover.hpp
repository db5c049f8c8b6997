#pragma once
// Bringing a bar to the bar fixer from elsewhere in the program (the other
// features reach it through `registry::hand_bar_to_fixer`): the bar fixer
// made the tool, the chosen bar selected, its page shown and the bar
// highlighted there.

#include <cstdint>
#include <functional>

#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// The bar fixer becomes the tool (remembering a passage audition it was
// entered from): its bar player stops, the session's passing state (the
// view as printed, the selected note, the slur tool, the message, the
// reach into the neighbouring bars, a drag) is cleared, and the Notes tab
// is shown.
void enter_tool(app::AppState& state);

// Shows the bar's page (asking the board to scroll there when it is not
// the current page or a scroll is pending) and highlights the bar: its
// measure's width, its staff's height above and below the staff. Without
// that page, measure or staff in the current reading the highlight is
// cleared, the page changed all the same.
void reveal_bar(app::AppState& state, const core::BarLocation& bar);

// Runs `choose` on the bar fixer's session handed over as every command
// hands it; when it selected a bar, the bar fixer's selected bar is shown
// (below). Whether a bar was selected; otherwise the tool, the page and the
// highlight stay.
bool hand_bar_to_fixer(app::AppState& state,
                       const std::function<bool(core::BarFixerSession&, core::BarFixerHost&)>& choose);
// The bar fixer becomes the tool, its panel places itself beside the
// session's selected bar and the bar is revealed.
void show_bar_in_fixer(app::AppState& state);

}  // namespace tolvarine::client::bar_fixer
