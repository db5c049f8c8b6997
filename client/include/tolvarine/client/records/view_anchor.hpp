#pragma once
// The place the user is looking at, kept across a change of zoom or of the
// board's size (Zoom In and Out, Reset Zoom, Ctrl+scroll, full screen): the
// point of a page under the pointer (for Ctrl+scroll) or at the view's
// centre (for keys and menus) stays where it was on the screen.

#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::records {

// A point of a page, as fractions of the page's rectangle, and where it was
// shown, as fractions of the viewport.
struct ViewSpot {
  std::uint64_t page = 0;
  float page_x = 0, page_y = 0;
  float view_x = 0, view_y = 0;
};

// What the last frame showed.
struct ViewAnchor {
  float zoom = 0;  // 0: nothing recorded
  base::Rect viewport;
  std::optional<ViewSpot> centre;
  std::optional<ViewSpot> pointer;  // when the pointer was over the viewport
  bool scrolled = false;            // that frame had a scroll of the wheel
};

// The spot of the pages at `at` (page rectangles in page order, in screen
// points): the page under it, else the page nearest to it.
std::optional<ViewSpot> view_spot(const std::vector<base::Rect>& page_rects, base::Rect viewport, base::Point at);

// How far the content must move (screen points; positive: scroll further)
// so that `spot` is again where it was in the viewport; none when its page
// is not laid out.
std::optional<base::Point> view_spot_shift(const ViewSpot& spot, const std::vector<base::Rect>& page_rects,
                                           base::Rect viewport);

}  // namespace tolvarine::client::records
