#pragma once
// The shapes of the two cards, in painting order, built afresh every frame:
// the raised card (shadow, gradient body, Spruce grain, top highlight,
// outline), which grows by its lift, and the flat inset card (fill, grain,
// outline), whose colours brighten with it.

#include <vector>

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

std::vector<toolkit::Shape> raised_card_shapes(toolkit::Rect rect, float lift, core::AppTheme theme,
                                               float corner_radius);
std::vector<toolkit::Shape> inset_card_shapes(toolkit::Rect rect, float lift, core::AppTheme theme, bool textured);

}  // namespace tolvarine::client::ui
