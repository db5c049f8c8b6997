#pragma once
// The controls of an open score at the right of the window's top row, laid
// out from the row's right edge leftwards: Close, Preferences, a divider,
// Zoom in, the zoom percentage, Zoom out and, while the user follows a
// presenter, the chip of the user's own zoom ("Your zoom", "Your zoom ·
// Match"). The row hands over the menu bar's right edge and measures the
// title's room from the returned left edge of the leftmost control.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// What a control asked for that is done once the row is drawn (the Close
// and Preferences commands).
struct TopBarRequest {
  std::optional<std::string> command;
};

// `right` is the row's right edge, `centre_y` its middle. Returns the left
// edge of the leftmost control placed.
float top_bar_controls(app::AppState& state, toolkit::Context& context, float right, float centre_y, float menu_right,
                       TopBarRequest& request);

// The zoom after Zoom in (x1.2) and Zoom out (x0.8), held to 0.25..5.
float zoomed_in(float zoom);
float zoomed_out(float zoom);
// The chip's text: "Your zoom", or "Your zoom · Match" when the presenter's
// span is known and differs from the user's by more than 1 %.
std::string own_zoom_chip_text(float own_span, std::optional<float> presenter_span);

}  // namespace tolvarine::client::chrome
