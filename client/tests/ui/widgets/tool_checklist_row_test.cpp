// The magic pen's dial chooser lists each tool as a checklist row: at least
// 240 by 24 points, a checkbox, the tool's glyph, its name and its shortcut
// letter, coloured by theme and state.
#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::AppTheme;
using core::Tool;
using ui::PaletteRow;

namespace tolvarine::client::ui {

namespace {

std::vector<std::string> texts(WidgetRig& rig) {
  std::vector<std::string> out;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) out.push_back(t.text);
  return out;
}

}  // namespace

TEST(ToolChecklistRow, ANarrowPanelStillGetsAWholeRowWithTheToolsTexts) {
  Tool tool = Tool::Eraser;
  bool ticked = false;
  ui::Response r;
  WidgetRig rig([&](toolkit::Context& c) { r = ui::tool_checklist_row(c, tool, ticked); });
  rig.window_size = {150, 200};
  rig.theme(AppTheme::SonataGold);
  struct Case {
    Tool tool;
    std::vector<std::string> texts;  // glyph, name, letter as drawn
  };
  const Case cases[] = {
      {Tool::Eraser, {"\u2702", "Eraser", "E"}},
      {Tool::Mover, {"\u2196", "Mover", "V"}},
      {Tool::NotationStamp, {"\U0001D110", "Notation", "M"}},
      {Tool::VoiceHighlighter, {"?"}},               // only the checkbox and "?"
      {Tool::FretboardDiagram, {"Fretboard", "G"}},  // its icon is painted
      {Tool::Pen, {"?"}},
  };
  for (const Case& c : cases) {
    tool = c.tool;
    rig.frame();
    EXPECT_FLOAT_EQ(r.rect.width(), 240) << c.texts.front();
    EXPECT_FLOAT_EQ(r.rect.height(), 24);
    EXPECT_EQ(texts(rig), c.texts);
  }
  // The fretboard's swatch with its check fills the 14-point square centred
  // 28 points in, in the glyph's colour.
  tool = Tool::FretboardDiagram;
  rig.frame();
  bool swatch = false;
  for (const auto& shape : rig.shapes<toolkit::RectShape>())
    swatch |= shape.rect.width() == 12 && shape.rect.height() == 12 &&
              (shape.rect.left + shape.rect.right) / 2 == r.rect.left + 28 && shape.stroke.width > 0;
  EXPECT_TRUE(swatch);
  EXPECT_EQ(rig.shapes<toolkit::LineShape>().size(), 2u) << "the check's two strokes";
  // The letter ends 6 points inside the row, the name starts 42 points in.
  tool = Tool::Text;
  rig.frame();
  const auto shown = rig.shapes<toolkit::TextShape>();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FLOAT_EQ(shown[1].pos.x, r.rect.left + 42);
  EXPECT_NEAR(shown[2].pos.x + ui::text_extent("T", 10).x, r.rect.right - 6, 0.01);
  // Nothing behind a row neither ticked nor hovered; no tick.
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().size(), 1u);
  EXPECT_TRUE(rig.shapes<toolkit::LineShape>().empty());

  // A click reports it; the tick is the caller's to set.
  bool clicked = false;
  rig.body = [&](toolkit::Context& c) { clicked |= ui::tool_checklist_row(c, tool, ticked).clicked; };
  rig.click(middle(r.rect));
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(ticked);
  ticked = true;
  rig.frame();
  EXPECT_EQ(rig.shapes<toolkit::LineShape>().size(), 2u) << "a tick of two strokes";
  EXPECT_EQ(rig.shapes<toolkit::RectShape>().size(), 2u) << "the row's background and the box";
}

TEST(ToolChecklistRow, ColoursByThemeAndState) {
  const auto row = [](PaletteRow r, AppTheme t) { return ui::palette(r, t); };
  // In the palette themes a ticked, hovered row shows the name and glyph in
  // the accent's hover colour.
  for (AppTheme t : {AppTheme::SonataGold, AppTheme::IvoryWhite, AppTheme::Nocturn}) {
    const auto c = ui::tool_checklist_colours(t, true, true);
    EXPECT_EQ(c.name, row(PaletteRow::AccentHover, t));
    EXPECT_EQ(c.glyph, row(PaletteRow::AccentHover, t));
    EXPECT_EQ(c.box_fill, row(PaletteRow::Accent, t));
    EXPECT_EQ(c.tick, row(PaletteRow::OnAccentText, t));
    EXPECT_EQ(c.background_stroke, row(PaletteRow::Border, t));
    const auto idle = ui::tool_checklist_colours(t, false, false);
    EXPECT_EQ(idle.name, row(PaletteRow::StrongText, t));
    EXPECT_EQ(idle.glyph, row(PaletteRow::MutedText, t));
    EXPECT_EQ(idle.box_fill, row(PaletteRow::CardSurface, t));
    EXPECT_EQ(idle.background.a, 0) << "no background";
  }
  struct Case {
    bool ticked, hovered;
    toolkit::Color background, box_stroke, glyph, name, letter;
  };
  const Case rosewood[] = {
      {false, false, {}, {46, 39, 33, 255}, {150, 142, 132, 255}, {150, 142, 132, 255}, {150, 142, 132, 255}},
      {false,
       true,
       {51, 42, 32, 140},
       {90, 74, 56, 255},
       {242, 221, 184, 255},
       {237, 228, 214, 255},
       {242, 221, 184, 255}},
      {true,
       false,
       {24, 19, 13, 100},
       {220, 190, 140, 255},
       {210, 160, 92, 255},
       {242, 221, 184, 255},
       {150, 142, 132, 255}},
      {true,
       true,
       {51, 42, 32, 140},
       {220, 190, 140, 255},
       {232, 182, 101, 255},
       {232, 182, 101, 255},
       {242, 221, 184, 255}},
  };
  for (const Case& c : rosewood) {
    const auto got = ui::tool_checklist_colours(AppTheme::DarkRosewood, c.ticked, c.hovered);
    EXPECT_EQ(got.background, c.background) << c.ticked << c.hovered;
    EXPECT_EQ(got.box_stroke, c.box_stroke) << c.ticked << c.hovered;
    EXPECT_EQ(got.glyph, c.glyph) << c.ticked << c.hovered;
    EXPECT_EQ(got.name, c.name) << c.ticked << c.hovered;
    EXPECT_EQ(got.letter, c.letter) << c.ticked << c.hovered;
  }
}

}  // namespace tolvarine::client::ui
