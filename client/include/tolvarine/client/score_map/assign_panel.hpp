#pragma once
// The right column of the part-map editor, 320 wide: the instruments of the
// draft (renamed, given a short name, folded into another, added) and the
// band picked on the page (who plays it, splitting it, removing its system,
// the markings above the system). Every change is one undo step of the
// editor; what is being typed lives in the toolkit's temporary storage.

#include "tolvarine/client/score_map/editor.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::score_map {

inline constexpr float kScoreMapPanelWidth = 320;

void assign_instruments(toolkit::Context& context, score_map::ScoreMapEditor& editor);

}  // namespace tolvarine::client::score_map
