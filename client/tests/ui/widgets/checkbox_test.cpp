/*
 * Drives the themed checkbox through hovering, clicking, clearing, wrapping and the disabled
 * state, reading the response and the painted shapes after each step. The box is a rectangle and
 * the tick is made of line shapes, so the number of lines tells how far the tick animation has
 * come. The checked flag belongs to the test and the widget changes it through a reference.
 */
#include "tolvarine/client/ui/widgets/checkbox.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using ui::PaletteRow;

namespace tolvarine::client::ui {

TEST(ThemedCheckbox, ClickTogglesAndTheTickGrowsStrokeByStroke) {
  bool checked = false;
  ui::Response r;
  std::vector<bool> changed;
  WidgetRig rig([&](toolkit::Context& c) {
    r = ui::themed_checkbox(c, checked, "Prefer flats");
    changed.push_back(r.changed);
  });
  rig.theme(AppTheme::Nocturn);
  // The first frame fills in the response; until then there is no rectangle to aim at.
  rig.frame();
  EXPECT_FLOAT_EQ(r.rect.height(), 18);
  auto box = rig.shapes<toolkit::RectShape>().at(0);
  EXPECT_EQ(box.fill, ui::palette(PaletteRow::CardSurface, AppTheme::Nocturn));
  EXPECT_EQ(box.stroke.color, ui::palette(PaletteRow::Border, AppTheme::Nocturn));
  EXPECT_TRUE(rig.shapes<toolkit::LineShape>().empty());
  // Hovering only turns the outline to the accent.
  rig.move(middle(r.rect));
  box = rig.shapes<toolkit::RectShape>().at(0);
  EXPECT_EQ(box.fill, ui::palette(PaletteRow::CardSurface, AppTheme::Nocturn));
  EXPECT_EQ(box.stroke.color, ui::palette(PaletteRow::Accent, AppTheme::Nocturn));

  // The body adds one entry per frame, so the earlier ones are dropped. The click takes three
  // frames, move, press and release, and just one of them may report a change.
  changed.clear();
  rig.click(middle(r.rect));
  EXPECT_TRUE(checked);
  EXPECT_EQ(std::count(changed.begin(), changed.end(), true), 1);
  // In the frame of the click the box is already filled; the first stroke has begun.
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).fill, ui::palette(PaletteRow::Accent, AppTheme::Nocturn));
  auto lines = rig.shapes<toolkit::LineShape>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].stroke, (toolkit::Stroke{2, ui::palette(PaletteRow::OnAccentText, AppTheme::Nocturn)}));
  rig.wait(0.2);
  lines = rig.shapes<toolkit::LineShape>();
  ASSERT_EQ(lines.size(), 2u);
  const float left = r.rect.left, top = r.rect.top;
  // The tick's points are shares of the 18 box: 0.24 x 18 = 4.32, 0.72 x 18 = 12.96, 0.77 x 18 =
  // 13.86 and 0.3 x 18 = 5.4.
  EXPECT_NEAR(lines[0].a.x - left, 4.32, 1e-4);
  EXPECT_NEAR(lines[0].b.y - top, 12.96, 1e-4);
  EXPECT_NEAR(lines[1].b.x - left, 13.86, 1e-4);
  EXPECT_NEAR(lines[1].b.y - top, 5.4, 1e-4);
  // Cleared: the surface fill at once, the tick shrinking over it.
  rig.click(middle(r.rect));
  EXPECT_FALSE(checked);
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().at(0).fill, ui::palette(PaletteRow::CardSurface, AppTheme::Nocturn));
  EXPECT_FALSE(rig.shapes<toolkit::LineShape>().empty());
  rig.wait(0.2);
  EXPECT_TRUE(rig.shapes<toolkit::LineShape>().empty());
}

TEST(ThemedCheckbox, SizesOfTheLabel) {
  bool checked = false;
  ui::Response empty, wrapped;
  WidgetRig rig([&](toolkit::Context& c) {
    empty = ui::themed_checkbox(c, checked, "");
    ImGui::PushItemWidth(100);
    // The rig's window is 600 wide, which leaves 600 - 450 = 150.
    ImGui::SetCursorPosX(450);  // 150 wide at most: the label wraps
    wrapped = ui::themed_checkbox(c, checked, "Include subfolder scores of every linked library folder");
    ImGui::PopItemWidth();
  });
  rig.frame();
  EXPECT_FLOAT_EQ(empty.rect.width(), 26);
  EXPECT_FLOAT_EQ(empty.rect.height(), 18);
  EXPECT_GT(wrapped.rect.height(), 18);
  EXPECT_LE(wrapped.rect.width(), 150);
  // The box stays 18 and centred on the taller row.
  const auto box = rig.shapes<toolkit::RectShape>().at(1);
  EXPECT_FLOAT_EQ(box.rect.height(), 18);
  EXPECT_FLOAT_EQ(box.rect.top - wrapped.rect.top, (wrapped.rect.height() - 18) / 2);
}

TEST(ThemedCheckbox, ADisabledScopeIgnoresClicksAndFades) {
  bool checked = true;
  ui::Response r;
  WidgetRig rig([&](toolkit::Context& c) { r = ui::themed_checkbox_enabled(c, checked, "Anna", false); });
  rig.frame();
  rig.click(middle(r.rect));
  // The full click sequence was sent, yet the flag must keep the value it started with.
  EXPECT_TRUE(checked);
  // Palette fills are opaque here, so an alpha below 255 can only come from the fading.
  EXPECT_LT(rig.shapes<toolkit::RectShape>().at(0).fill.a, 255);
}

}  // namespace tolvarine::client::ui
