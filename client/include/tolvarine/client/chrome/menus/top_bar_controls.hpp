#pragma once
// The open score's controls at the right end of the top row, seen from the
// left: the presenter's zoom chip, Play or Pause, the playback options, Zoom
// out, the zoom in percent, Zoom in, a divider, the acoustic page turn's ear
// and the hands-free eye (while each is on), Preferences and Close.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

inline constexpr float kTopBarButton = 24;
inline constexpr const char* kPlaybackOptionsOpenId = "playback_options_open";
inline constexpr const char* kPlaybackOptionsPopupId = "playback_options_popup";

// Zoom in and out by the buttons: times 1.2 or 0.8, within 0.25 to 5.
float zoomed_in(float zoom);
float zoomed_out(float zoom);
// The zoom as a whole percent; 0 for a zoom that is not a number.
int zoom_percent(float zoom);

// The presenter's zoom chip: "Your zoom · Match" (clickable) when the
// presenter's span is known and differs from the own span by more than 1 %,
// else "Your zoom".
bool zoom_chip_matches(float own_span, std::optional<float> presenter_span);

// Lays the controls out leftwards from `right`, centred on `centre_y`, and
// carries out their clicks; `menu_right` is the menu bar's right edge. The
// left edge of the leftmost control.
float top_bar_controls(app::AppState& state, toolkit::Context& context, float menu_right, float right, float centre_y);
// The playback options' popup below its button while it is open, after
// the top row was drawn.
void playback_options_popup(app::AppState& state, toolkit::Context& context);

// Whether the popup is open (kept in the widget memory).
bool playback_options_open(toolkit::Context& context);

}  // namespace tolvarine::client::chrome
