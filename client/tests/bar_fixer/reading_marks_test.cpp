// The bar fixer's marks of its Signs, Fonts and Lines tabs painted over a
// page: the unnamed signs of a real PDF page, the boxes of the chosen font
// and the Join and Split handles between staves.
#include <gtest/gtest.h>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "paint/paint_rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// A Bravura '!' the reader cannot name, at (100, 300) of a 600 by 800 page,
// and a run of Helvetica text.
std::vector<std::uint8_t> sign_pdf() {
  // The Bravura font comes without an encoding, so '!' stays unnamed, while Helvetica has a
  // standard one and its word gives no sign to mark. PDF counts y from the bottom, so 500 is 300
  // from the top of a page 800 high.
  return page_pdf_test::one_page_pdf(
      "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Bravura /FirstChar 32 /Widths [300 300 300] >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "BT /F1 20 Tf 100 500 Td (!) Tj ET BT /F2 10 Tf 300 700 Td (Andante) Tj ET");
}

struct MarksRig : paint::PaintRig {
  MarksRig() {
    state.document.source = app::LocalDocument{};
    state.document.pdf_bytes = sign_pdf();
    app::record_of<records::ToolState>(state).active_tool = records::kBarFixerTool;
  }
  // Every call paints again, so a test can change the state and see the effect in the next list of
  // rectangles.
  std::vector<toolkit::RectShape> rects() { return paint::all_of<toolkit::RectShape>(paint()); }
};

TEST(ReadingMarks, TheUnnamedSignsOfThePageAndThePickedOneOutlinedTwiceAsWide) {
  MarksRig rig;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 1;
  auto rects = rig.rects();
  // One sign gives two rectangles, the tint first and the outline after it, which is why the
  // checks below read the stroke at index 1.
  ASSERT_EQ(rects.size(), 2u);
  // The tint is the outline's colour with its channels already multiplied by the alpha: 214 * 64 /
  // 255 rounds to 54 and 64 * 64 / 255 to 16.
  EXPECT_EQ(rects[0].fill, (toolkit::Color{54, 16, 16, 64}));
  EXPECT_EQ(rects[1].stroke, (toolkit::Stroke{1.0f, {214, 64, 64, 255}}));
  // The page is 400 wide at x 100: the sign's left edge at 100/600 of it, grown by 1.5.
  EXPECT_NEAR(rects[0].rect.left, 100 + 400.0f * 100 / 600 - 1.5f, 1e-3);

  const app::AppState& s = rig.state;
  // The painting above has filled the list for page 0. The pick is copied from that entry, so its
  // box matches the painted one exactly.
  ASSERT_TRUE(app::record_of<bar_fixer::InspectorRecord>(s).page_lists.signs.contains(0));
  bar_fixer::SelectedSign picked{"A sign in Bravura", "Bravura|0", 0,
                                 app::record_of<bar_fixer::InspectorRecord>(s).page_lists.signs.at(0).value.at(0)};
  app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign = picked;
  EXPECT_EQ(rig.rects()[1].stroke.width, 2.0f);
  // The wide outline needs both the page and the box to match. picked is a local copy, so each
  // change has to be written back to the record before painting again.
  picked.page = 1;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign = picked;
  EXPECT_EQ(rig.rects()[1].stroke.width, 1.0f) << "picked on another page";
  picked.page = 0;
  // A shift of a thousandth of the page is enough to make it a different sign, so near boxes are
  // not treated as the same.
  picked.sign->box.left += 0.001f;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign = picked;
  EXPECT_EQ(rig.rects()[1].stroke.width, 1.0f) << "another box";

  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 0;
  EXPECT_TRUE(rig.rects().empty()) << "the bars view paints its own marks";
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 1;
  // The Signs tab is open again at this point, so the empty result comes from the other tool and
  // not from the tab.
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  EXPECT_TRUE(rig.rects().empty());
}

TEST(ReadingMarks, TheChosenFontsBoxesTintedGreen) {
  MarksRig rig;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 2;
  EXPECT_TRUE(rig.rects().empty()) << "no font chosen";
  // A hovered font is enough to show its boxes as long as none is picked.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).hovered_font = "Helvetica";
  auto rects = rig.rects();
  ASSERT_EQ(rects.size(), 2u);
  const toolkit::Color green = ui::palette(ui::PaletteRow::Green, ui::effective_app_theme(rig.runner.context()));
  EXPECT_EQ(rects[1].stroke, (toolkit::Stroke{1.5f, green}));
  // The tint has an alpha of 0.18, and 0.18 * 255 is 45.9, rounded to 46. The green channel below
  // is scaled by the same 0.18, with 0.5 added so that the cast rounds instead of cutting off.
  EXPECT_EQ(rects[0].fill.a, 46);
  EXPECT_EQ(rects[0].fill.g, static_cast<std::uint8_t>(std::min(255.0f, green.g * 0.18f + 0.5f)));
  // The hovered font is still Helvetica, which would give two rectangles. The picked one hides it
  // even though it has no boxes here.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_font = "Times";
  EXPECT_TRUE(rig.rects().empty()) << "the picked font comes first and is not on the page";
}

TEST(ReadingMarks, AJoinHandleBetweenSystemsAndASplitHandleWithinOne) {
  MarksRig rig;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 3;
  auto reading = std::make_shared<score_reader::Carried>();
  // The first two staves belong to system 0 and the third to system 1. The gap within system 0
  // gets the Split handle and the gap between the systems gets Join, in order down the page.
  reading->pages.emplace_back().staves = {
      {0.1f, 0.14f, 0.1f, 0.9f, 0, {}}, {0.2f, 0.24f, 0.1f, 0.9f, 0, {}}, {0.4f, 0.44f, 0.05f, 0.9f, 1, {}}};
  rig.state.document.reading = reading;
  const auto& shapes = rig.paint();
  const auto texts = paint::all_of<toolkit::TextShape>(shapes);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Split");
  EXPECT_EQ(texts[1].text, "Join");
  const auto lines = paint::all_of<toolkit::LineShape>(shapes);
  ASSERT_EQ(lines.size(), 2u);
  // The handle lies midway between the staves: 0.14 and 0.2 give 0.17. The page starts at y 50 and
  // is 600 high, so the line is at 152.
  EXPECT_NEAR(lines[0].a.y, 50 + 600 * 0.17f, 1e-3);
  // The staves above and below start at 0.1 and 0.05. The line begins at the smaller, 100 + 400 *
  // 0.05, which is 120.
  EXPECT_NEAR(lines[1].a.x, 100 + 400 * 0.05f, 1e-3) << "the smaller left edge";
  EXPECT_EQ(lines[1].stroke.color.a, 153);
  const auto pills = paint::all_of<toolkit::RectShape>(shapes);
  ASSERT_EQ(pills.size(), 2u);
  EXPECT_EQ(pills[0].fill, ui::palette(ui::PaletteRow::Red, ui::effective_app_theme(rig.runner.context())));
  EXPECT_EQ(pills[1].fill, ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context())));
  EXPECT_NEAR(pills[1].rect.width(), 44, 1e-3);

  // The document holds the same shared reading, so cutting its staves here changes what the next
  // painting sees without assigning it again.
  reading->pages[0].staves.resize(1);
  EXPECT_TRUE(paint::all_of<toolkit::TextShape>(rig.paint()).empty()) << "one staff, no handle";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
