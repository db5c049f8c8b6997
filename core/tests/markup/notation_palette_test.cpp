#include "tolvarine/core/markup/notation_palette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::core {
namespace {

using S = NotationSymbol;
using L = std::vector<S>;

TEST(NotationPalette, EverySymbolIsInTheSectionOfItsGroupOnce) {
  std::set<S> seen;
  for (std::uint8_t section = 0; section < kNotationSectionCount; ++section) {
    for (const S symbol : notation_section_symbols(section)) {
      EXPECT_EQ(notation_symbol_info(symbol).group, section) << variant_name(symbol);
      EXPECT_TRUE(seen.insert(symbol).second) << variant_name(symbol);
    }
  }
  EXPECT_EQ(seen.size(), kNotationSymbolCount);
  EXPECT_TRUE(notation_section_symbols(kRecentSection).empty());
}

TEST(NotationPalette, WordsSpanCellsByTheirLength) {
  const std::set<S> two = {S::CrescText, S::Rallentando, S::Accelerando, S::ATempo,    S::Rubato, S::Molto,
                           S::Dolce,     S::Espressivo,  S::Legato,      S::Cantabile, S::Simile, S::ToCoda};
  const std::set<S> three = {S::PocoAPoco, S::DaCapoAlFine, S::DalSegnoAlCoda};
  for (std::uint8_t k = 0; k < kNotationSymbolCount; ++k) {
    const S s{k};
    const std::uint32_t want = three.contains(s) ? 3 : two.contains(s) ? 2 : 1;
    EXPECT_EQ(notation_cell_span(s), want) << variant_name(s);
  }
}

TEST(NotationPalette, ToolbarListsAreTrimmedAndHoldNine) {
  struct Case {
    std::optional<std::string> text;
    L want;
  } cases[] = {
      {std::nullopt, {S::Staccato, S::Natural, S::Sharp, S::Flat}},
      {"", {}},
      {" Sharp ,BREATHMARK,sharp,nothing", {S::Sharp, S::BreathMark}},
      {"Fermata,Accent,Marcato,Tenuto,Staccato,Staccatissimo,Trill,Mordent,Turn,Caesura",
       {S::Fermata, S::Accent, S::Marcato, S::Tenuto, S::Staccato, S::Staccatissimo, S::Trill, S::Mordent, S::Turn}},
  };
  for (const auto& c : cases) EXPECT_EQ(notation_toolbar_symbols(c.text), c.want) << c.text.value_or("(none)");
}

TEST(NotationPalette, ColumnsAndGridFollowTheBoardWidth) {
  struct Case {
    float width;
    std::uint32_t columns;
    float grid;
  } cases[] = {
      {200, 3, 128}, {600, 10, 436}, {350, 7, 304}, {0, 3, 128}, {std::numeric_limits<float>::quiet_NaN(), 3, 128},
  };
  for (const auto& c : cases) {
    const PaletteLayout l = layout_notation_palette({0, 0, c.width, 800}, {100, 100}, kNotationPickerStyle, {});
    EXPECT_EQ(l.columns, c.columns) << c.width;
    EXPECT_FLOAT_EQ(l.grid_width, c.grid) << c.width;
    EXPECT_FLOAT_EQ(l.content.width(), c.grid) << c.width;
  }
}

TEST(NotationPalette, SectionsRowsAndBox) {
  const L recent = {S::Coda, S::Sharp};
  const PaletteLayout l = layout_notation_palette({0, 0, 200, 4000}, {20, 20}, kNotationPickerStyle, recent);
  // Recent row first, then section 0 in its box, a gap below the recent row.
  ASSERT_EQ(l.headers.size(), 14u);
  EXPECT_EQ(l.headers[0], (PaletteHeader{{0, 0, 128, 22}, kRecentSection}));
  EXPECT_EQ(l.cells[0], (PaletteCell{{0, 22, 40, 62}, S::Coda, true}));
  EXPECT_EQ(l.cells[1], (PaletteCell{{44, 22, 84, 62}, S::Sharp, true}));
  EXPECT_EQ(l.headers[1], (PaletteHeader{{0, 76, 128, 98}, 0}));  // 62 + 8 + 6
  ASSERT_EQ(l.boxes.size(), 1u);
  // Five accidentals in three columns: two rows, from 98 to 182, then the overhang.
  EXPECT_EQ(l.boxes[0], (PaletteHeader{{-6, 70, 134, 188}, 0}));
  EXPECT_EQ(l.cells[2 + 3], (PaletteCell{{0, 142, 40, 182}, S::DoubleSharp, false}));
  // Poco a poco takes a whole row of three columns, and the next word wraps.
  const auto poco = std::find_if(l.cells.begin(), l.cells.end(), [](auto& c) { return c.symbol == S::PocoAPoco; });
  ASSERT_NE(poco, l.cells.end());
  EXPECT_FLOAT_EQ(poco->rect.left, 0);
  EXPECT_FLOAT_EQ(poco->rect.width(), 128);
  EXPECT_FLOAT_EQ(std::next(poco)->rect.left, 0);
  EXPECT_FLOAT_EQ(std::next(poco)->rect.top, poco->rect.top + 44);
  EXPECT_EQ(l.cells.size(), 2 + kNotationSymbolCount);
  EXPECT_FLOAT_EQ(l.content_height, l.cells.back().rect.bottom);

  // Without recent symbols section 0 comes first, one overhang below the top.
  const PaletteLayout plain = layout_notation_palette({0, 0, 200, 4000}, {20, 20}, kNotationPickerStyle, {});
  EXPECT_EQ(plain.headers[0], (PaletteHeader{{0, 6, 128, 28}, 0}));
  EXPECT_EQ(plain.boxes[0].rect.top, 0);
  // More than eight recent symbols: eight are shown.
  const L nine(9, S::Coda);
  const PaletteLayout full = layout_notation_palette({0, 0, 200, 4000}, {20, 20}, kNotationPickerStyle, nine);
  EXPECT_EQ(std::count_if(full.cells.begin(), full.cells.end(), [](auto& c) { return c.recent; }), 8);
}

TEST(NotationPalette, PanelStaysOnTheBoardBesideTheAnchor) {
  const base::Rect board{100, 50, 700, 650};  // 600 wide: 10 columns, panel 460 wide
  struct Case {
    base::Point anchor;
    float left, top;
  } cases[] = {
      {{150, 60}, 162, 72},    // right of and below the anchor
      {{650, 60}, 178, 72},    // near the right edge: left of the anchor
      {{60, 60}, 108, 72},     // left of the board: the margin
      {{300, 640}, 108, 148},  // no room right of it nor below: left and above, kept on the board
  };
  for (const auto& c : cases) {
    const PaletteLayout l = layout_notation_palette(board, c.anchor, kNotationPickerStyle, {});
    EXPECT_FLOAT_EQ(l.panel.width(), 460) << c.anchor.x;
    EXPECT_FLOAT_EQ(l.panel.height(), 480) << c.anchor.x;  // 0.8 of the board: the content scrolls
    EXPECT_FLOAT_EQ(l.panel.left, c.left) << c.anchor.x;
    EXPECT_FLOAT_EQ(l.panel.top, c.top) << c.anchor.x;
    EXPECT_FLOAT_EQ(l.content.left, l.panel.left + 12);
    EXPECT_FLOAT_EQ(l.content.top, l.panel.top + 34);
    EXPECT_FLOAT_EQ(l.content.height(), 480 - 34 - 12);
    EXPECT_GT(l.content_height, l.content.height());
  }
  // A short panel opens above an anchor near the bottom.
  const base::Rect tall{0, 0, 600, 4000};
  const PaletteLayout below = layout_notation_palette(tall, {300, 100}, kNotationPickerStyle, {});
  const PaletteLayout above = layout_notation_palette(tall, {300, 3990}, kNotationPickerStyle, {});
  EXPECT_FLOAT_EQ(below.panel.top, 112);
  EXPECT_FLOAT_EQ(above.panel.bottom, 3990 - 12);
  EXPECT_FLOAT_EQ(above.panel.height(), below.content_height + 34 + 12);
  // A board height that is not a number leaves the panel its full height.
  const PaletteLayout nan_height = layout_notation_palette({0, 0, 600, std::numeric_limits<float>::quiet_NaN()},
                                                           {300, 100}, kNotationPickerStyle, {});
  EXPECT_FLOAT_EQ(nan_height.panel.height(), nan_height.content_height + 46);
}

TEST(NotationPaletteDeathTest, FewerThanThreeColumnsStops) {
  PaletteLayoutParams p = kNotationPickerStyle;
  p.max_columns = 2;
  EXPECT_DEATH(layout_notation_palette({0, 0, 600, 600}, {0, 0}, p, {}), "fewer than 3 columns");
}

}  // namespace
}  // namespace tolvarine::core
