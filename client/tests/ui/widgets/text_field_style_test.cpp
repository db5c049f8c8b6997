// The themed text fields' look, per theme.
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

#include <gtest/gtest.h>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using core::AppTheme;

namespace tolvarine::client::ui {

TEST(TextFieldStyle, ColoursAndRadiiPerTheme) {
  struct Case {
    AppTheme theme;
    std::uint32_t fill, border, accent, accent_hover;
  };
  // The colours are written as plain 0xRRGGBB numbers and converted at the comparison. Sonata Gold
  // and Spruce share one row of values, so a change to either theme's fields shows up here.
  const Case cases[] = {
      {AppTheme::DarkRosewood, 0x141110, 0x5A4A38, 0xD2A05C, 0xE8B665},
      {AppTheme::IvoryWhite, 0xE2E2E6, 0xD2D2D7, 0x56565A, 0x76767C},
      {AppTheme::SonataGold, 0xE5DAC8, 0xD8C8B0, 0x945517, 0xBA7728},
      {AppTheme::Spruce, 0xE5DAC8, 0xD8C8B0, 0x945517, 0xBA7728},
      {AppTheme::Nocturn, 0xDEE8F2, 0xCCDAEA, 0x1C69C4, 0x2D82E6},
  };
  for (const Case& c : cases) {
    const ui::TextFieldStyle s = ui::text_field_style(c.theme);
    EXPECT_EQ(s.fill, toolkit::hex_color(c.fill));
    EXPECT_EQ(s.inactive, (toolkit::Stroke{1, toolkit::hex_color(c.border)}));
    EXPECT_EQ(s.hovered, (toolkit::Stroke{1, toolkit::hex_color(c.accent)}));
    EXPECT_EQ(s.active, (toolkit::Stroke{1, toolkit::hex_color(c.accent_hover)}));
    // The selection's stroke uses the accent, like the hovered outline, and not the lighter colour
    // of the active one.
    EXPECT_EQ(s.selection, (toolkit::Stroke{1, toolkit::hex_color(c.accent)}));
    EXPECT_EQ(s.rounding, 12);
    ui::TextFieldStyle compact = ui::compact_text_field_style(c.theme);
    EXPECT_EQ(compact.rounding, 6);
    // Setting the radius to the normal 12 removes the one allowed difference, so the comparison of
    // the whole structs covers every other field they compare.
    compact.rounding = 12;
    EXPECT_EQ(compact, s) << "only the radius differs";
  }
  // Typing wins over hovering.
  const ui::TextFieldStyle s = ui::text_field_style(AppTheme::Nocturn);
  // The first argument says hovered and the second typing: with both set the active outline is
  // returned, with only the first the hovered one.
  EXPECT_EQ(s.outline(true, true), s.active);
  EXPECT_EQ(s.outline(true, false), s.hovered);
  EXPECT_EQ(s.outline(false, false), s.inactive);
}

}  // namespace tolvarine::client::ui
