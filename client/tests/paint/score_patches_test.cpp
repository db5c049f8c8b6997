// Score patches painted in a headless frame: the frame's rectangles, lines
// and glyph texts.

#include "tolvarine/client/paint/marks/score_patches.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/unicode.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::paint {
namespace {

using toolkit::Color;
using toolkit::LineShape;
using toolkit::RectShape;
using toolkit::TextShape;
using ui::WidgetRig;
namespace op = core::patch_operation;
namespace g = core::glyph_type;

// The corner lies away from zero, so a painter that forgot the page's offset would miss the
// expected coordinates.
constexpr base::Rect kPage{100, 50, 700, 850};  // 600 by 800
constexpr Color kRed{200, 0, 0, 255};

std::string utf8(char32_t c) {
  std::string s;
  base::append_utf8(s, c);
  return s;
}

// The staff's lines fall at 0.30, 0.31, 0.32, 0.33 and 0.34 of the page's height, and the glyph's
// origin lies on the middle one. Mask and redraw strokes stay unset, so a case gets rectangles or
// lines only by adding them.
core::ScorePatch patch(core::PatchOperation operation, core::GlyphType glyph) {
  core::ScorePatch p;
  p.operation = std::move(operation);
  p.glyph_type = std::move(glyph);
  p.staff_space = 0.01f;  // 8 pixels
  p.staff_top = 0.3f;
  p.glyph_origin = {0.5f, 0.32f};
  return p;
}

TEST(ScorePatches, WhiteOutLinesAndGlyphs) {
  struct Case {
    const char* name;
    core::ScorePatch patch;
    std::size_t rects, lines;
    const char* glyph;  // none: no text
    Color line_color;
  };
  // The helpers take the patch by value and return the changed copy, so they can be nested inside
  // the table.
  auto masked = [](core::ScorePatch p, core::RectF32 m) {
    p.mask = m;
    return p;
  };
  auto redrawn = [](core::ScorePatch p) {
    p.redraw = {{0.4f, 0.3f, 0.6f, 0.31f}};
    return p;
  };
  auto flat = [](core::ScorePatch p) {
    p.staff_space = 0;
    return p;
  };
  // The table keeps only c_str() pointers, so these strings have to be named and outlive it.
  const std::string sharp = utf8(0xE262), digit3 = utf8(0xED13), eighth_rest = utf8(0xE4E6), head = utf8(0xE0A4);
  // The line counts follow from the mask's height. A mask from 0.305 to 0.325 holds the lines at
  // 0.31 and 0.32, so two are redrawn; one from 0.302 to 0.308 holds none; one from 0.295 to 0.305
  // holds only the top line. With a staff space of 0 all five lines fall together at 0.30, inside
  // the mask, and five are drawn.
  const Case cases[] = {
      {"white-out over a head: lines through it, no glyph",
       masked(patch(op::WhiteoutErase{}, g::NoteHeadBlack{}), {0.49f, 0.305f, 0.02f, 0.02f}),
       1,
       2,
       nullptr,
       {0, 0, 0, 255}},
      {"a mask between two lines redraws none",
       masked(patch(op::WhiteoutErase{}, g::Sharp{}), {0.49f, 0.302f, 0.02f, 0.006f}),
       1,
       0,
       nullptr,
       {}},
      {"an accidental replaced",
       masked(patch(op::ReplaceAccidental{}, g::Sharp{}), {0.49f, 0.295f, 0.02f, 0.01f}),
       1,
       1,
       sharp.c_str(),
       {0, 0, 0, 255}},
      {"no staff space: mask and lines, no glyph",
       flat(masked(patch(op::ReplaceAccidental{}, g::Sharp{}), {0.49f, 0.29f, 0.02f, 0.02f})),
       1,
       5,
       nullptr,
       {0, 0, 0, 255}},
      {"fingering 3", patch(op::InsertFingering{}, g::FingeringDigit{3}), 0, 0, digit3.c_str(), {}},
      {"fingering 12 draws nothing", patch(op::InsertFingering{}, g::FingeringDigit{12}), 0, 0, nullptr, {}},
      {"an eighth rest", patch(op::InsertRest{}, g::Rest{8}), 0, 0, eighth_rest.c_str(), {}},
      {"a rest of 6 draws nothing", patch(op::InsertRest{}, g::Rest{6}), 0, 0, nullptr, {}},
      {"a slur in the painter's colour", redrawn(patch(op::InsertSlur{}, g::Slur{})), 0, 1, nullptr, kRed},
      {"other strokes in black",
       redrawn(patch(op::InsertNote{}, g::NoteHeadBlack{})),
       0,
       1,
       head.c_str(),
       {0, 0, 0, 255}},
      {"a length change draws nothing",
       redrawn(masked(patch(op::SetLength{}, g::Sharp{}), {0, 0, 1, 1})),
       0,
       0,
       nullptr,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetRig rig([&](toolkit::Context& ctx) { paint_score_patch(ctx, nullptr, c.patch, kPage, kRed); });
    rig.frame();
    const auto rects = rig.shapes<RectShape>();
    const auto lines = rig.shapes<LineShape>();
    const auto texts = rig.shapes<TextShape>();
    // The counts are asserted, not just expected, because the first element is read right after.
    ASSERT_EQ(rects.size(), c.rects);
    if (c.rects) {
      const core::RectF32& m = *c.patch.mask;
      EXPECT_EQ(rects[0].fill, (Color{255, 255, 255, 255}));
      // Mask coordinates are fractions of the page: for the first case the left edge is 100 + 0.49
      // * 600 = 394 and the bottom 50 + 0.325 * 800 = 310.
      EXPECT_FLOAT_EQ(rects[0].rect.left, 100 + m.x * 600);
      EXPECT_FLOAT_EQ(rects[0].rect.bottom, 50 + (m.y + m.height) * 800);
    }
    ASSERT_EQ(lines.size(), c.lines);
    for (const LineShape& l : lines) {
      EXPECT_EQ(l.stroke.color, c.line_color);
      // A staff space of 8 pixels gives 0.13 * 8 = 1.04. The flat case would give 0, and the floor
      // of 0.5 keeps its lines visible.
      EXPECT_FLOAT_EQ(l.stroke.width, std::max(0.13f * c.patch.staff_space * 800, 0.5f));
    }
    ASSERT_EQ(texts.size(), c.glyph ? 1u : 0u);
    if (!c.glyph) continue;
    EXPECT_EQ(texts[0].text, c.glyph);
    EXPECT_EQ(texts[0].family, "smufl");
    // A SMuFL font's em is four staff spaces, here 4 * 8 pixels.
    EXPECT_FLOAT_EQ(texts[0].size, 32);
    // The glyph takes the painter's colour even where the patch's lines are black.
    EXPECT_EQ(texts[0].color, kRed);
  }
}

TEST(ScorePatches, TheGlyphSitsOnItsBox) {
  // A black notehead's box runs right of the origin from half a space
  // above it: the ink's top-left corner goes there.
  WidgetRig rig([&](toolkit::Context& ctx) {
    paint_score_patch(ctx, nullptr, patch(op::InsertNote{}, g::NoteHeadBlack{}), kPage, kRed);
  });
  rig.frame();
  const auto texts = rig.shapes<TextShape>();
  ASSERT_EQ(texts.size(), 1u);
  // A text's position is the corner of its layout, not of its ink. Laying the same text out again
  // gives the ink's offset, which is added to the position before comparing. The origin is (400,
  // 306), so the ink's top should come to 302.
  const toolkit::TextLayout l = rig.context().lay_out_text(texts[0].text, texts[0].size, "smufl");
  const float origin_x = 100 + 0.5f * 600, origin_y = 50 + 0.32f * 800;
  EXPECT_NEAR(texts[0].pos.x + l.ink.left, origin_x, 1.0f);
  EXPECT_NEAR(texts[0].pos.y + l.ink.top, origin_y - 0.5f * 8, 1.0f);
}

}  // namespace
}  // namespace tolvarine::client::paint
