#pragma once
// Icons of the bar card's note controls: the tick of "Use this pitch" and
// the round play/pause icon of the bar transport.

#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::bar_fixer {

// A polyline through (0.18, 0.52), (0.42, 0.76) and (0.84, 0.26) of the
// rectangle, 2 wide.
std::vector<toolkit::Shape> tick_icon(toolkit::Rect rect, toolkit::Color color);

// A disc filling the square's width in `fill`, with a play triangle or two
// pause bars in near-white.
std::vector<toolkit::Shape> play_pause_icon(toolkit::Rect square, toolkit::Color fill, bool playing);

}  // namespace tolvarine::client::bar_fixer
