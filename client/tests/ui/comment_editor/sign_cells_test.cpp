// The sign cells and the anti-rush block of the comment editor's sign picker
// in headless frames: each cell's fill, outline, card and name by theme and
// state, the card's own shapes, and the dwell time's range under the slider.

#include <gtest/gtest.h>

#include <algorithm>

#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"
#include "tolvarine/client/ui/comment_editor/sign_card.hpp"
#include "tolvarine/client/ui/comment_editor/sign_picker.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::ui {
namespace {

constexpr toolkit::Color kShadow{0, 0, 0, 45};

// The cell background painted at `left` (corners of 7).
std::optional<toolkit::RectShape> cell_at(WidgetRig& rig, float left) {
  // The corner radius tells a cell from the card inside it, whose corners are 6.
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.rounding.nw == 7 && std::abs(r.rect.left - left) < 0.01f) return r;
  return std::nullopt;
}

TEST(CommentSignCells, EachCellsLookByThemeAndState) {
  // Kind 0 takes its outline from the theme's accent, the other two from their own card, so both
  // ways are covered.
  const std::uint8_t row[] = {0, 1, 2};
  const struct {
    std::optional<core::AppTheme> theme;  // none: no theme stored
    std::uint8_t chosen;
    int hovered;  // the cell under the pointer; -1 for none
  } cases[] = {
      {std::nullopt, 0, -1},
      {core::AppTheme::DarkRosewood, 1, 2},
      {core::AppTheme::IvoryWhite, 2, 0},
      {core::AppTheme::Nocturn, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "theme " << (c.theme ? static_cast<int>(*c.theme) : -1) << " chosen "
                                    << int{c.chosen} << " hovered " << c.hovered);
    // Without a stored theme the cells must look as in SonataGold; the rig's theme is then left
    // unset to show it.
    const core::AppTheme theme = c.theme.value_or(core::AppTheme::SonataGold);
    std::uint8_t sign = c.chosen;
    WidgetRig rig([&](toolkit::Context& ctx) {
      // Fixes the origin so positions can be worked out: cells 100 wide with gaps of 4 start at
      // 20, 124 and 228.
      ImGui::SetCursorScreenPos({20, 20});
      bool clicked = false;
      ui::comment_sign_cells(ctx, row, sign, 100, clicked);
    });
    if (c.theme) rig.theme(*c.theme);
    rig.frame();
    // The middle of the hovered cell: for cell 2, x is 20 + 208 + 50 = 278, within 228 to 328, and
    // y is 36, halfway down from 20 to 52. With no hover the pointer rests far from the row.
    const Point pointer = c.hovered < 0 ? Point{590, 490} : Point{20 + 104.0f * c.hovered + 50, 36};
    rig.move(pointer);
    // The frame before the move lays the cells out; this one paints them with the pointer in its
    // new place.
    rig.frame();
    const auto row_of = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const float left = 20 + 104.0f * static_cast<float>(i);
      const auto cell = cell_at(rig, left);
      ASSERT_TRUE(cell);
      EXPECT_FLOAT_EQ(cell->rect.width(), 100);
      EXPECT_FLOAT_EQ(cell->rect.height(), 32);
      const bool chosen = row[i] == c.chosen;
      EXPECT_EQ(cell->fill, row_of(chosen ? ui::PaletteRow::AccentTint : ui::PaletteRow::DeepPanel));
      // A card's colours depend on its kind alone, while the accent changes with the theme.
      const toolkit::Color own = row[i] == 0 ? row_of(ui::PaletteRow::Accent) : ui::sign_card_colors(row[i]).fill;
      // Being chosen comes before being hovered, and a cell that is neither has the default, empty
      // stroke.
      const toolkit::Stroke want = chosen           ? toolkit::Stroke{1.3f, own}
                                   : i == c.hovered ? toolkit::Stroke{1, row_of(ui::PaletteRow::MutedText)}
                                                    : toolkit::Stroke{};
      EXPECT_EQ(cell->stroke, want);
      // The card: 28 by 22, 4 inside the left edge, its top 11.75 above the
      // middle, over its shadow.
      const float cy = (cell->rect.top + cell->rect.bottom) / 2;
      // For the first cell the middle is 36, so the card runs from 24.25 to 46.25. Its shadow ends
      // 1.5 lower at 47.75, which centres the two together on the row.
      const Rect card{left + 4, cy - 11.75f, left + 32, cy + 10.25f};
      const auto rects = rig.shapes<toolkit::RectShape>();
      EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const toolkit::RectShape& r) {
        return r.rect == card && r.fill == ui::sign_card_colors(row[i]).fill;
      }));
      EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const toolkit::RectShape& r) {
        return r.fill == kShadow && std::abs(r.rect.top - (card.top + 1.5f)) < 0.01f && r.rect.left == card.left;
      }));
      // The short name 38 from the left edge, centred on the row.
      const auto texts = rig.shapes<toolkit::TextShape>();
      const auto name = std::find_if(texts.begin(), texts.end(), [&](const toolkit::TextShape& t) {
        return t.text == ui::sign_chip_label(row[i]);
      });
      ASSERT_NE(name, texts.end());
      EXPECT_FLOAT_EQ(name->pos.x, left + 38);
      EXPECT_FLOAT_EQ(name->size, 11.5f);
      // A text's position is its top, so half its height is added to compare middles.
      const float height = ui::text_extent(name->text, 11.5f).y;
      EXPECT_NEAR(name->pos.y + height / 2, cy, 0.01f);
      EXPECT_EQ(name->color, row_of(chosen ? ui::PaletteRow::BodyText : ui::PaletteRow::MutedText));
    }
  }
}

TEST(CommentSignCells, AClickChoosesTheCellsKind) {
  // Kinds that differ from their places in the row, so storing a cell's index instead of its kind
  // would fail.
  const std::uint8_t row[] = {3, 4, 5};
  std::uint8_t sign = 0;
  std::vector<bool> clicks;
  WidgetRig rig([&](toolkit::Context& ctx) {
    ImGui::SetCursorScreenPos({20, 20});
    // Starts false on each call, so a true entry belongs to that call's own click.
    bool clicked = false;
    ui::comment_sign_cells(ctx, row, sign, 100, clicked);
    clicks.push_back(clicked);
  });
  rig.frame();
  // x is 174, inside the second cell (124 to 224), which holds kind 4.
  rig.click({20 + 104 + 50, 36});
  EXPECT_EQ(sign, 4);
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), true), 1);
  // Close to the third cell's right and bottom edges (328 and 52): the whole cell takes clicks,
  // not just its card and name.
  rig.click({20 + 2 * 104 + 90, 50});
  EXPECT_EQ(sign, 5);
  rig.click({20 + 2 * 104 + 90, 53});  // below the 32-high cells
  EXPECT_EQ(sign, 5);
  // The sign was already 5 before the last click, so only this count would show a click wrongly
  // taken below the cells.
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), true), 2);
}

TEST(CommentSignIcon, TheCardUnderItsLinesOrGlyph) {
  const Rect card{10, 20, 38, 42};
  const auto plain = ui::comment_sign_icon(card, 0);
  // In paint order: the shadow, the card's fill, its border, then three lines.
  ASSERT_EQ(plain.size(), 6u);
  // std::get throws if the shape is of another kind, so this checks the kind as well.
  const auto rect = [](const toolkit::Shape& s) { return std::get<toolkit::RectShape>(s.kind); };
  EXPECT_EQ(rect(plain[0]).rect, (Rect{10, 21.5f, 38, 43.5f}));
  EXPECT_EQ(rect(plain[0]).fill, kShadow);
  EXPECT_EQ(rect(plain[1]).fill, (toolkit::Color{248, 192, 40, 255}));
  EXPECT_EQ(rect(plain[2]).stroke, (toolkit::Stroke{1.2f, {175, 120, 18, 255}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rect(plain[i]).rounding.nw, 6);
  const struct {
    Point a, b;
  } lines[] = {{{15.5f, 26.5f}, {32.5f, 26.5f}}, {{15.5f, 31}, {29.5f, 31}}, {{15.5f, 35.5f}, {22.5f, 35.5f}}};
  // The lines share a left end 5.5 inside the card, stand 4.5 apart about its middle at 31, and
  // are 17, 14 and 7 long.
  for (int i = 0; i < 3; ++i) {
    const auto& line = std::get<toolkit::LineShape>(plain[3 + i].kind);
    EXPECT_EQ(line.a, lines[i].a);
    EXPECT_EQ(line.b, lines[i].b);
    EXPECT_EQ(line.stroke, (toolkit::Stroke{1.8f, {105, 68, 12, 255}}));
  }
  for (std::uint8_t kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(int{kind});
    const auto shapes = ui::comment_sign_icon(card, kind);
    const auto glyph = ui::comment_sign_glyph(card, kind);
    ASSERT_FALSE(glyph.empty());
    // The same three card shapes come first and the glyph's follow. The size must match before the
    // glyph is compared from the fourth shape on, or that comparison could read past the end.
    ASSERT_EQ(shapes.size(), 3 + glyph.size());
    EXPECT_EQ(rect(shapes[1]).fill, ui::sign_card_colors(kind).fill);
    EXPECT_EQ(rect(shapes[2]).stroke, (toolkit::Stroke{1.2f, ui::sign_card_colors(kind).border}));
    EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), shapes.begin() + 3));
  }
  // An unknown kind is the plain card.
  EXPECT_EQ(ui::comment_sign_icon(card, 9), plain);
}

TEST(AntiRushBlock, TheDwellRangeStandsUnderTheSlider) {
  ui::CommentSignChoice choice{2500, 3, false};
  float right = 0;
  WidgetRig rig([&](toolkit::Context& ctx) {
    ImGui::SetCursorScreenPos({20, 20});
    ImGui::PushItemWidth(300);
    // The child window bounds the picker, so the right edge its content may reach is known.
    ImGui::BeginChild("block", ImVec2(300, 200));
    // Read before the picker is drawn, as drawing moves the cursor and changes the room left.
    right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    ui::comment_sign_picker(ctx, choice);
    ImGui::EndChild();
    ImGui::PopItemWidth();
  });
  rig.frame();
  // Gathers the texts of seconds and any "Dwell time" caption from the latest frame, in paint
  // order.
  auto texts = [&] {
    std::vector<toolkit::TextShape> out;
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text.ends_with(" s") || t.text == "Dwell time") out.push_back(t);
    return out;
  };
  EXPECT_TRUE(texts().empty()) << "no range while the alarm is off";
  choice.anti_rush = true;
  rig.frame();
  rig.frame();
  const auto range = texts();
  // Just the two ends of the range: a "Dwell time" caption or another text in seconds would make
  // it three.
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(range[0].text, "1.0 s");
  EXPECT_EQ(range[1].text, "10.0 s");
  for (const auto& t : range) EXPECT_FLOAT_EQ(t.size, 9.5f);
  EXPECT_EQ(range[0].color, ui::palette(ui::PaletteRow::MutedText, core::AppTheme::SonataGold));
  EXPECT_FLOAT_EQ(range[0].pos.y, range[1].pos.y);
  EXPECT_LT(range[0].pos.x, range[1].pos.x);
  // The text's left end plus its width is its right end, which must come within 1 of the point 8
  // inside the content's edge.
  EXPECT_NEAR(range[1].pos.x + ui::text_extent("10.0 s", 9.5f).x, right - 8, 1.0f)
      << "at the block's inner right edge, where the slider ends";
}

}  // namespace
}  // namespace tolvarine::client::ui
