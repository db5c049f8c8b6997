#pragma once
// What the board hands the page canvas for each shown page, and what the
// canvases of a frame report back to it.

#include <cstdint>
#include <optional>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::records {

struct PagePlacement {
  std::optional<std::uint32_t> strip;  // set for a strip of the part view
  std::uint64_t page = 0;
  base::Rect shown;      // where the page image (or the strip) is drawn
  base::Rect page_rect;  // where the whole page lies so that its shown part lands on `shown`
};

struct BoardFrameReport {
  bool has_pointer = false;
  std::uint64_t pointer_page = 0;
  base::Point pointer_pos;  // normalised to the pointer's page
  // The primary button was double-clicked there, on no widget.
  bool pointer_double_clicked = false;
  // The page with the largest visible area so far; the earlier page keeps a
  // tie.
  std::uint64_t most_visible_page = 0;
  float most_visible_area = 0;
  // A tool changed the markup document this frame.
  bool markup_changed = false;
  // The page a page turn goes to lies above the top of the view: the scroll
  // up that brings its top there, and where its top is, for the board to
  // apply once every page is counted, unless that page is the one read.
  struct PageAbove {
    float rise = 0;
    float top = 0;
  };
  std::optional<PageAbove> page_above;
};

}  // namespace tolvarine::client::records
