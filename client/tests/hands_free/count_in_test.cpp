// The count-in badge: its size through a beat, the look of "Go!" against
// the digits, and the shapes it paints above everything else.
#include <gtest/gtest.h>

#include "tolvarine/client/hands_free/count_in.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::hands_free {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using hands_free::count_in_badge_look;

TEST(CountInBadge, ItShrinksThroughEachBeatAndGoHasItsOwnLook) {
  struct Case {
    const char* label;
    float t, radius, text, ring, strength;
  };
  const Case cases[] = {
      {"3", 0, 72.96f, 72.96f, 3, 0.7f},     // 14 % larger at the beat's start
      {"3", -1, 72.96f, 72.96f, 3, 0.7f},    // before it counts as the start
      {"2", 0.5f, 66.24f, 66.24f, 3, 0.7f},  // 1 + 0.14 x 0.25
      {"1", 1, 64, 64, 3, 0.7f},             // its own size by the end
      {"1", 7, 64, 64, 3, 0.7f},
      {"Go!", 0, 72.96f, 44 * 1.14f, 4, 1},  // a smaller text, a full ring
      {"Go", 1, 64, 64, 3, 0.7f},            // only "Go!" itself
      {"Go!!", 1, 64, 64, 3, 0.7f},
  };
  for (const Case& c : cases) {
    const auto look = count_in_badge_look(c.label, c.t);
    EXPECT_NEAR(look.radius, c.radius, 1e-3) << c.label << " " << c.t;
    EXPECT_NEAR(look.text_size, c.text, 1e-3) << c.label << " " << c.t;
    EXPECT_EQ(look.ring_width, c.ring) << c.label;
    EXPECT_FLOAT_EQ(look.ring_strength, c.strength) << c.label;
  }
}

TEST(CountInBadge, PaintsShadowDiscRingsAndLabelInTheThemesColours) {
  ui::WidgetRig rig([](toolkit::Context& c) { hands_free::count_in_badge(c, {300, 200}, "2", 1); });
  rig.theme(core::AppTheme::Nocturn);
  rig.frame();
  const auto circles = rig.shapes<toolkit::CircleShape>();
  ASSERT_EQ(circles.size(), 4u);
  const auto row = [](ui::PaletteRow r) { return ui::palette(r, core::AppTheme::Nocturn); };
  EXPECT_EQ(circles[0].center.y, 204);  // the shadow, 4 below
  EXPECT_EQ(circles[0].radius, 66);
  EXPECT_EQ(circles[0].fill, (toolkit::Color{0, 0, 0, 40}));
  EXPECT_EQ(circles[1].fill, row(ui::PaletteRow::Panel));
  EXPECT_EQ(circles[2].stroke.width, 3);
  const toolkit::Color green = row(ui::PaletteRow::Green);
  EXPECT_EQ(circles[2].stroke.color.a, 179) << "the digits' ring at 70 %";
  EXPECT_EQ(circles[2].stroke.color.g, static_cast<std::uint8_t>(green.g * 0.7f + 0.5f));
  EXPECT_EQ(circles[3].radius, 57);
  EXPECT_EQ(circles[3].stroke.color, row(ui::PaletteRow::Border));
  const auto texts = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "2");
  EXPECT_EQ(texts[0].size, 64);
  EXPECT_EQ(texts[0].color, green);
}

}  // namespace
}  // namespace tolvarine::client::hands_free
