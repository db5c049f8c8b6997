#pragma once
// The rows the chrome lays over the top of the board: the tool settings
// panel and, below it, the tip pill. How tall they are changes with the
// tool (a panel that wraps to a second row, a tip of three lines), so the
// board keeps its pages below the tallest they can be at its width: every
// tool's rows are laid out once, in a window off the screen that draws
// nothing, and the result is kept until something they depend on changes.

#include <string>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// What the tallest rows depend on besides the tool: the board's width, the
// rail beside them, the rows switched on, the toolbar whose tips show.
struct TopRowsKey {
  float width = 0;
  float rail_top = 0;
  float rail_right = 0;
  bool settings = false;
  bool tips = false;
  bool fullscreen = false;
  std::string toolbar;
  friend bool operator==(const TopRowsKey&, const TopRowsKey&) = default;
};
TopRowsKey top_rows_key(const app::AppState& state, toolkit::Context& context, base::Rect board);

// How far below the board's top the rows reach at most over every tool (no
// selection held), in points; 0 when neither row shows for any tool. Lays
// the rows out in a window of its own, to be called once per key: the
// state's tool and selection come back as they were, and the frame keeps
// none of the chrome rectangles or shapes the layout made.
float tallest_top_rows(app::AppState& state, toolkit::Context& context, base::Rect board);

// The bottom of the rows as this frame drew them, below the board's top; 0
// when none was drawn.
float drawn_top_rows(toolkit::Context& context, base::Rect board);

}  // namespace tolvarine::client::chrome
