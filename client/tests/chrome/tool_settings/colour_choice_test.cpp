// The colour choice in headless frames: the "Any colour" button opening and
// closing its popup.
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"

#include <gtest/gtest.h>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::chrome {
namespace {

// Draws the colour button alone, finds it by its fill, which is the colour passed in, and checks
// that a click on its middle shows the popup's heading and a click elsewhere removes it.
TEST(ColourChoice, AnyColourPopupOpensAndCloses) {
  core::Color colour{196, 40, 40, 255};
  WidgetRig rig([&](toolkit::Context& c) { (void)chrome::any_colour_button(c, "test_any_colour", colour); });
  rig.frame();
  rig.frame();
  // Stays empty when no rectangle has that fill; among several, the last in the list wins.
  std::optional<Rect> button;
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.fill == toolkit::Color{196, 40, 40, 255}) button = r.rect;
  ASSERT_TRUE(button);
  // Asks the rig for its text shapes anew on each call, so one check serves before and after each
  // click.
  const auto shown = [&] {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == "CUSTOM COLOUR") return true;
    return false;
  };
  EXPECT_FALSE(shown());
  rig.click(middle(*button));
  rig.frame();
  EXPECT_TRUE(shown());
  EXPECT_TRUE(rig.shapes<toolkit::TextShape>().size() > 1);
  rig.click({500, 450});
  rig.frame();
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace tolvarine::client::chrome
