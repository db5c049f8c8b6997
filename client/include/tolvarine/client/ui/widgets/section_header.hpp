#pragma once
// The header side panels open their sections with: a title, an optional
// small badge beside it and an optional description below, in the current
// theme's colours (Sonata Gold when none is stored), the texts in the
// "Serif" family when the fonts have it.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

struct SectionHeaderColors {
  toolkit::Color title, description, badge_fill, badge_outline, badge_text;
};
SectionHeaderColors section_header_colors(core::AppTheme theme);

// Draws at the cursor of the current window, at least 280 points wide. An
// empty badge draws no frame; an empty description adds nothing below.
void panel_section_header(toolkit::Context& context, std::string_view title, std::string_view badge,
                          std::string_view description);

}  // namespace tolvarine::client::ui
