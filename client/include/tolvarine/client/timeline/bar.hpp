#pragma once
// The rehearsal timeline's controls over the board: the bar of buttons with
// its slider and speed chip, the banner shown while the board shows the past
// (with its clock), and the stage that places both.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::timeline {

// "1x", "2x", "4x".
std::string_view speed_text(std::uint8_t speed);

// The buttons (start, step back, play or pause, step forward, live present),
// the slider, the speed chip and the close button, in one row; each acts on
// the state's timeline when clicked.
void timeline_bar(app::AppState& state, toolkit::Context& context);

// The banner's row: the clock, the text and "Return to Present"; true when
// that button was clicked.
bool past_banner(toolkit::Context& context, std::string_view text, toolkit::Color color);

// The clock in a square of side w: a ring and its two hands.
std::vector<toolkit::Shape> clock_icon(toolkit::Rect square, toolkit::Color color);

// The banner's colour: warm amber on the dark theme, a deeper brown elsewhere.
toolkit::Color banner_color(core::AppTheme theme);

// While the timeline is open: the bar centred 12 points above the board's
// bottom (60 on a board narrower than 980 points) with the position line
// under it, and while the past shows the banner 12 points below its top.
void timeline_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect board);

}  // namespace tolvarine::client::timeline
