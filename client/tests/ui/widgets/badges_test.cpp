/*
 * Checks the painted badges, their row text and the round icon button by drawing each in a
 * WidgetRig and reading the frame's shapes by kind. Shapes come back in paint order, so an index
 * into the list stands for a fixed part of the widget. Each read shows the latest frame only,
 * which is why a changed input needs another frame first.
 */
#include "tolvarine/client/ui/widgets/badges.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;

namespace tolvarine::client::ui {

TEST(RoundBadge, ThreeCirclesByTheRectsHalfWidth) {
  WidgetRig rig;
  const toolkit::Color gold{200, 150, 50, 255};
  rig.body = [&](toolkit::Context& c) { ui::paint_round_badge(c, {0, 0, 22, 22}, gold); };
  rig.frame();
  const auto circles = rig.shapes<toolkit::CircleShape>();
  ASSERT_EQ(circles.size(), 3u);
  // The radii are fixed shares of the half width, 11 here: 0.16 x 11 = 1.76 for the filled dot,
  // then 0.48 x 11 = 5.28 and 0.82 x 11 = 9.02 for the rings, whose alpha falls outwards.
  EXPECT_NEAR(circles[0].radius, 1.76f, 1e-5);
  EXPECT_EQ(circles[0].fill, gold);
  EXPECT_NEAR(circles[1].radius, 5.28f, 1e-5);
  EXPECT_FLOAT_EQ(circles[1].stroke.width, 1.4f);
  EXPECT_EQ(circles[1].stroke.color, ui::with_alpha(gold, 200));
  EXPECT_NEAR(circles[2].radius, 9.02f, 1e-5);
  EXPECT_EQ(circles[2].stroke.color, ui::with_alpha(gold, 110));
}

TEST(RoundBadge, TheRowTextHasOneLineWithoutASubtitle) {
  WidgetRig rig;
  // Captured by reference, so setting it between two frames changes what the same body draws next.
  std::optional<std::string_view> subtitle;
  rig.body = [&](toolkit::Context& c) {
    ui::badge_row_text(c, "Trio", true, {1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, subtitle);
  };
  rig.frame();
  auto texts = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(texts.size(), 1u);
  // The three colours differ so that the result tells which one was picked; with the flag true the
  // title takes the second.
  EXPECT_EQ(texts[0].color, (toolkit::Color{2, 2, 2, 255}));
  EXPECT_FLOAT_EQ(texts[0].size, 14);
  subtitle = "3 members";
  rig.frame();
  texts = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "3 members");
  EXPECT_FLOAT_EQ(texts[1].size, 11);
}

TEST(RoundIconButton, IvoryTurnsAccentWhileHoveredAndRosewoodKeepsItsFill) {
  for (AppTheme theme : {AppTheme::IvoryWhite, AppTheme::DarkRosewood}) {
    // A new rig per theme keeps the hover of one pass out of the idle frame of the next.
    WidgetRig rig;
    rig.theme(theme);
    rig.body = [](toolkit::Context& c) { (void)ui::round_icon_button(c, "b", {}, {9, 9, 9, 255}, 22); };
    rig.frame();
    const auto idle = rig.shapes<toolkit::CircleShape>();
    // The filled disc comes first and its outline second; the disc's centre then serves as the
    // pointer target.
    ASSERT_EQ(idle.size(), 2u);
    rig.move(idle[0].center);
    rig.frame();
    const auto hover = rig.shapes<toolkit::CircleShape>();
    ASSERT_EQ(hover.size(), 2u);
    auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
    if (theme == AppTheme::IvoryWhite) {
      EXPECT_EQ(idle[0].fill, (toolkit::Color{255, 255, 255, 255}));
      EXPECT_EQ(idle[1].stroke.color, toolkit::hex_color(0xD2D2D7));
      EXPECT_EQ(hover[0].fill, row(ui::PaletteRow::Panel));
      EXPECT_EQ(hover[1].stroke.color, row(ui::PaletteRow::Accent));
    } else {
      // Only the outline may react in Dark Rosewood; the fill is the same row at rest and under
      // the pointer.
      EXPECT_EQ(hover[0].fill, idle[0].fill);
      EXPECT_EQ(hover[0].fill, row(ui::PaletteRow::DeepPanel));
      EXPECT_NE(hover[1].stroke.color, idle[1].stroke.color);
    }
  }
}

}  // namespace tolvarine::client::ui
