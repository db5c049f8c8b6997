#pragma once
// The acoustic page turn's status badge near the score.

#include <string_view>

#include "tolvarine/client/ui/acoustic/turn_state.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// "Listening", "Following", "Paused" or "Page turn not supported for this
// score".
std::string_view acoustic_badge_word(AcousticBadgeState state);
// The hover text that tells what the state means and what a click does.
std::string_view acoustic_badge_hover_text(AcousticBadgeState state);

// A button with corners 10 reading "👂 " and the state's word at 11 points in
// the state's colour of the current theme (Following green, Paused muted,
// Listening halfway between the two, not supported faint), with the state's
// hover text. A badge that is not supported reports no click.
ui::Response acoustic_turn_status_badge(toolkit::Context& context, AcousticBadgeState state);

}  // namespace tolvarine::client::ui
