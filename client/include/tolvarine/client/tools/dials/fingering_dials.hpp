#pragma once
// The small dials of the fingering stamp tools, drawn round the press point
// while a press is held: the choice the drag vector `v` points at is the one
// a release places (`core::fingering_choice`).

#include "tolvarine/client/tools/dials/choice_dials.hpp"

namespace tolvarine::client::tools {

// "p", "i", "m", "a" above, right, below and left of the centre.
void paint_zelk_dial(DialPainter painter, base::Point centre, base::Point v);
// "1" to "4" round the centre and the open string "0" in the middle.
void paint_lh_dial(DialPainter painter, base::Point centre, base::Point v);
// Strings "1" to "6", each in a ring, clockwise from the top.
void paint_string_dial(DialPainter painter, base::Point centre, base::Point v);

}  // namespace tolvarine::client::tools
