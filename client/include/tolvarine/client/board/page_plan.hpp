#pragma once
// Which page pictures to draw again: the pages in view and about the page
// being read sharp at the zoom, every other page small, so that a long score
// holds a few large pictures at any zoom.

#include <vector>

#include "tolvarine/render/pages/render_worker.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::board {

// The scale of a page that could not be drawn: not asked for again.
inline constexpr float kPageNotDrawn = -1.0f;

// The pixels per point a page is drawn at when sharp: twice the zoom, so that
// pages stay sharp on screens of two pixels a point.
float sharp_page_scale(const app::AppState& state);

// The pages whose picture is not drawn at the scale they want now, nearest
// the page being read first.
std::vector<render::PagePlan> pages_to_redraw(const app::AppState& state);

}  // namespace tolvarine::client::board
