/*
 * Draws one status chip in headless frames, first as a clickable one and then as a passive one,
 * and compares size, colours and clicks. The body stores the latest response, whose rectangle
 * tells the later steps where to point and click. So a first frame must run before the pointer
 * moves, and the resting look is checked before that move.
 */
#include "tolvarine/client/ui/widgets/status_chip.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using ui::PaletteRow;

// A chip that takes clicks lights its outline under the pointer; one that
// does not keeps its border, its muted text and never reports a click.
namespace tolvarine::client::ui {

TEST(StatusChip, OnlyAClickableChipLightsUpAndTakesClicks) {
  for (const bool clickable : {true, false}) {
    SCOPED_TRACE(clickable ? "clickable" : "not clickable");
    WidgetRig rig;
    int clicks = 0;
    ui::Response last;
    rig.body = [&](toolkit::Context& c) {
      last = ui::status_chip(c, "Your zoom", clickable);
      // Counted rather than flagged, so a single click that was reported in two frames would fail
      // the test.
      clicks += last.clicked ? 1 : 0;
    };
    rig.theme(AppTheme::SonataGold);
    rig.frame();
    const float text_width = ui::text_extent("Your zoom", 12).x;
    // 18 points wider than the label, which is 9 on each side and matches the label's position
    // checked below.
    EXPECT_NEAR(last.rect.width(), text_width + 18, 1e-3);
    EXPECT_NEAR(last.rect.height(), 20, 1e-3);
    auto colour = [](PaletteRow row) { return ui::palette(row, AppTheme::SonataGold); };
    auto chip = rig.shapes<toolkit::RectShape>();
    ASSERT_EQ(chip.size(), 1u);
    // A radius of 10 on a chip 20 high makes both ends half circles.
    EXPECT_EQ(chip[0].rounding, (toolkit::CornerRadius{10, 10, 10, 10}));
    EXPECT_EQ(chip[0].fill, colour(PaletteRow::DeepPanel));
    EXPECT_EQ(chip[0].stroke, (toolkit::Stroke{1, colour(PaletteRow::Border)}));
    const auto texts = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].size, 12);
    EXPECT_EQ(texts[0].color, colour(clickable ? PaletteRow::BodyText : PaletteRow::MutedText));
    EXPECT_NEAR(texts[0].pos.x, last.rect.left + 9, 1e-3) << "centred";

    rig.move(middle(last.rect));
    rig.frame();
    // The shapes are fetched again because chip still holds those of the frame before the pointer
    // arrived.
    chip = rig.shapes<toolkit::RectShape>();
    ASSERT_EQ(chip.size(), 1u);
    EXPECT_EQ(chip[0].stroke.color, colour(clickable ? PaletteRow::Accent : PaletteRow::Border));
    rig.click(middle(last.rect));
    EXPECT_EQ(clicks, clickable ? 1 : 0);
  }
}

}  // namespace tolvarine::client::ui
