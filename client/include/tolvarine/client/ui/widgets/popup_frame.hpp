#pragma once
// The look of the tool settings popovers (the colour pickers and their
// siblings): the area that builds such a popup takes it before the popup's
// frame is made, so the frame is filled and outlined in the current theme's
// colours, and the popup's content takes it again.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {

// Restyles the current area while it lives (the toolkit's style, the item
// width and the text scale of the current window), in the rows of the
// current theme (Sonata Gold when none is stored):
// - text at 12 points; margins 12 on every side, item spacing 6 by 6, button
//   padding 6 by 3, sliders 150 wide;
// - popup frame filled in row 1 (card surface), outlined 1 point in row 12
//   (border); window corners 24;
// - widgets with corners 4: fill row 3 (deep panel) at rest, row 2 (panel)
//   hovered and pressed; outlines row 12; text row 9 (body text); recessed
//   fields (text fields and picker wells) row 3; separators row 12.
class [[nodiscard]] PopupFrameStyle {
 public:
  explicit PopupFrameStyle(toolkit::Context& context);
  ~PopupFrameStyle();
  PopupFrameStyle(const PopupFrameStyle&) = delete;
  PopupFrameStyle& operator=(const PopupFrameStyle&) = delete;

 private:
  float font_scale_ = 1;
};

// The popover look for the current area, kept until the value ends.
inline PopupFrameStyle popup_frame_style(toolkit::Context& context) { return PopupFrameStyle(context); }

}  // namespace tolvarine::client::ui
