// A press and its release in one frame's events, as a touchpad tap or a
// scripted click sends them, are still a click: the release waits for the
// next frame.
#include <gtest/gtest.h>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

TEST(QuickClick, APressAndItsReleaseInOneFrameAreAClick) {
  int clicks = 0;
  bool held = false;
  test::WidgetRig rig([&](Context&) {
    const ui::Response r = ui::add_widget("button", {100, 40}, ui::Sense::Click);
    clicks += r.clicked;
    held = held || r.pressed;
  });
  rig.frame();
  const Point at{50, 20};
  rig.frame({PointerMoved{at}, PointerButtonEvent{at, PointerButton::Primary, true, {}},
             PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(held) << "the press was seen";
  rig.frame();
  EXPECT_EQ(clicks, 1) << "the release came a frame later";
  rig.frame();
  EXPECT_EQ(clicks, 1);
}
