// The row buttons in headless frames: the round Remove button's disc fading
// in under the pointer from 12 % to 32 %, its bar and its clicks, and the
// Erase pill with its eraser in the warning colour.
#include "tolvarine/client/bar_fixer/note_buttons.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::WidgetRig;

// Draws a single button per test in a WidgetRig body that runs again in every frame, so the
// counter captured by reference grows in the frame that reports a click. A frame has to run before
// the button's rectangle can be looked up by its label, and that rectangle then aims the pointer.
// Expected colours come from the palette of the rig's effective theme, so neither test is tied to
// one theme.
TEST(RemoveButton, ItsDiscStrengthensUnderThePointerAndItClicks) {
  int clicks = 0;
  WidgetRig rig([&](toolkit::Context& c) {
    ImGui::SetCursorScreenPos({30, 30});
    if (remove_button(c, "Remove", true).clicked) ++clicks;
  });
  rig.frame();
  const auto rect = chrome::remembered_button_rect(rig.context(), "Remove");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->width(), 20);
  const toolkit::Color text = ui::palette(ui::PaletteRow::BodyText, ui::effective_app_theme(rig.context()));
  // The disc and its ring.
  auto disc = [&] {
    // The ring is a circle too, so the disc is found by its visible fill; with no filled circle
    // the empty shape fails the comparison.
    for (const auto& c : rig.shapes<toolkit::CircleShape>())
      if (c.fill.a > 0) return c;
    return toolkit::CircleShape{};
  };
  // 0.12 * 255 = 30.6, rounded to an alpha of 31; the hovered 0.32 * 255 = 81.6 gives 82.
  EXPECT_EQ(disc().fill, ui::with_alpha(text, 31)) << "12 % when idle";
  const auto circles = rig.shapes<toolkit::CircleShape>();
  EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [&](const toolkit::CircleShape& c) {
    return c.stroke == toolkit::Stroke{1, text};
  }));
  const auto bars = rig.shapes<toolkit::LineShape>();
  ASSERT_EQ(bars.size(), 1u);
  // The button is 20 wide, so its radius is 10 and the bar reaches 5 to each side.
  EXPECT_FLOAT_EQ(bars[0].b.x - bars[0].a.x, 10) << "half the radius each side of the centre";
  EXPECT_FLOAT_EQ(bars[0].stroke.width, 2);

  rig.move(ui::center(*rect));
  // The disc fades in over time, so a check straight after the move could meet an alpha between 31
  // and 82.
  rig.wait(0.3);
  EXPECT_EQ(disc().fill, ui::with_alpha(text, 82)) << "32 % when fully hovered";
  rig.click(ui::center(*rect));
  EXPECT_EQ(clicks, 1);
}

TEST(EraseButton, APillWithTheEraserInTheWarningColour) {
  int clicks = 0;
  WidgetRig rig([&](toolkit::Context& c) {
    ImGui::SetCursorScreenPos({30, 30});
    if (erase_button(c, true).clicked) ++clicks;
  });
  rig.frame();
  const auto rect = chrome::remembered_button_rect(rig.context(), "Erase");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->width(), 28);
  EXPECT_FLOAT_EQ(rect->height(), 22);
  const toolkit::Color red = ui::palette(ui::PaletteRow::Red, ui::effective_app_theme(rig.context()));
  int strokes = 0;
  // Paths and lines both count, since the eraser may use either; each comparison adds 0 or 1.
  for (const auto& p : rig.shapes<toolkit::PathShape>()) strokes += p.stroke.color == red;
  for (const auto& l : rig.shapes<toolkit::LineShape>()) strokes += l.stroke.color == red;
  EXPECT_GT(strokes, 0) << "the eraser is drawn in the warning colour";
  rig.click(ui::center(*rect));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
