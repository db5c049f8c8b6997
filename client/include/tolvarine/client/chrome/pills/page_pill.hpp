#pragma once
// The page pill in the bottom-left corner of the board: previous page, the
// page number, next page and the page view button (one page or facing
// pages); and the content column of the full-window card screens.

#include <cstdint>
#include <functional>

#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The pass after the board pills; `board` is the board's area.
void show_page_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board);
// The page view toggle inside the pill.
void page_view_pill(app::AppState& state, toolkit::Context& context, const PresentationRole& role);

// The readable column of a card screen for the available width.
struct ContentColumn {
  std::uint8_t width_class = 0;  // 0 narrow, 1 medium, 2 wide
  float width = 0;
  float inset = 0;
};
ContentColumn content_column_for(float available_width);
// Runs `content` in the column, centred in the available area.
void content_column(toolkit::Context& context,
                    const std::function<void(float width, std::uint8_t width_class)>& content);

}  // namespace tolvarine::client::chrome
