// The page geometry of a LilyPond page (c'4 d' e' f' | g'1 on one treble
// staff), the medians of line thicknesses, and the quadrilaterals that
// fill curve outlines.

#include "tolvarine/core/transpose/page_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../patch_engine/lilypond_score.hpp"
#include "tolvarine/core/transpose/overlay.hpp"

namespace {

using namespace tolvarine;
namespace sr = score_reader;

const core::transpose::PageGeometry& first_page() {
  // The page is read once, on the first call, and the same object is returned afterwards. A
  // document that does not open gives an empty geometry, which the first assertion of the test
  // below catches.
  static const core::transpose::PageGeometry g = [] {
    auto pdf = sr::open_pdf_document(patch_test::score().bytes);
    return pdf ? core::transpose::read_page_geometry(*pdf, 0) : core::transpose::PageGeometry{};
  }();
  return g;
}

TEST(PageGeometry, ReadsTheLinesGlyphsAndThicknessesOfAnEngravedPage) {
  const core::transpose::PageGeometry& g = first_page();
  const auto& page = patch_test::score().pages[0];
  ASSERT_FALSE(g.segments.empty());
  // Aspect is width over height, so an upright page is below 1.
  EXPECT_NEAR(g.aspect, 105.0f / 148.0f, 0.01f);  // A6
  // Five heads on the staff, found where the reading has them.
  std::vector<const core::transpose::PageItem*> heads;
  // A head may come as a bare head or as a whole note symbol, so both kinds count towards the
  // five: four quarters and the whole note.
  for (const auto& item : g.page_items)
    if (item.symbol.kind == sr::SymbolKind::Head || item.symbol.kind == sr::SymbolKind::Note) heads.push_back(&item);
  ASSERT_EQ(heads.size(), 5u);
  EXPECT_TRUE(std::is_sorted(g.page_items.begin(), g.page_items.end(),
                             [](const auto& a, const auto& b) { return a.x0 < b.x0; }));
  const auto& staff = page.staves[0];
  // Each head must lie within one staff height of the staff, which leaves room for the c' on its
  // ledger line below.
  for (const auto* h : heads) {
    EXPECT_EQ(h->staff, 0u);
    EXPECT_GT(h->x1, h->x0);
    EXPECT_GT(h->y, staff.top - (staff.bottom - staff.top));
    EXPECT_LT(h->y, staff.bottom + (staff.bottom - staff.top));
  }
  EXPECT_EQ(g.symbol_positions.heads.size(), 5u);
  // The whole note is an open head.
  EXPECT_EQ(g.item_positions.size(), 1u);
  ASSERT_TRUE(g.staff_line_thickness);
  ASSERT_TRUE(g.stem_thickness);
  // The staff has five lines and so four spaces. Thicknesses are in the same unit as the staff
  // positions, which lets them be compared with a share of this space.
  const float space = (staff.bottom - staff.top) / 4;
  EXPECT_GT(*g.staff_line_thickness, 0.02f * space);
  EXPECT_LT(*g.staff_line_thickness, 0.3f * space);
  EXPECT_LT(*g.stem_thickness, 0.3f * space);
  EXPECT_TRUE(g.circled_digit_boxes.empty());
}

TEST(PageGeometry, APageWithoutPrimitivesHasNothing) {
  const core::transpose::PageGeometry g = core::transpose::derive_page_geometry({});
  EXPECT_TRUE(g.segments.empty() && g.page_items.empty() && g.curves.empty());
  EXPECT_FALSE(g.staff_line_thickness || g.ledger_line_thickness || g.stem_thickness);
  // With no page size there is no ratio to take, and the aspect falls back to 1.
  EXPECT_EQ(g.aspect, 1.0f);
}

TEST(PageGeometry, ThicknessesComeFromTheirOwnLengthsWithTheUpperMiddleValue) {
  sr::PagePrimitives p;
  p.page_size = {200, 100};
  // Each pair is a length and a width, and the length decides which median the width joins.
  // Lengths 0.5, 0.5 and 0.6 are staff lines with widths 0.2, 0 and 0.4; the zero is dropped, and
  // of the two left the upper one, 0.4, wins. Length 0.01 is a ledger line, while 0.1 fits neither
  // group, so its width of 9 has no effect.
  p.horizontal_line_widths = {{0.5f, 0.2f}, {0.5f, 0.0f}, {0.6f, 0.4f}, {0.01f, 0.3f}, {0.1f, 9.0f}};
  // Only the length 0.02 passes for a stem: 0.2 is too long and 0.005 too short.
  p.vertical_line_widths = {{0.02f, 0.1f}, {0.2f, 5.0f}, {0.005f, 7.0f}};
  const core::transpose::PageGeometry g = core::transpose::derive_page_geometry(p);
  // Widths are divided by the page height of 100, not by the width of 200.
  EXPECT_FLOAT_EQ(*g.staff_line_thickness, 0.4f / 100);
  EXPECT_FLOAT_EQ(*g.ledger_line_thickness, 0.3f / 100);
  EXPECT_FLOAT_EQ(*g.stem_thickness, 0.1f / 100);
  EXPECT_FLOAT_EQ(g.aspect, 2.0f);
  // Zero, negative and NaN values are left out before the median is taken. With nothing left there
  // is no value, rather than a thickness of 0.
  EXPECT_FALSE(core::transpose::positive_median({0.0f, -1.0f, NAN}));
  EXPECT_EQ(core::transpose::positive_median({0.3f}), 0.3f);
}

TEST(PageGeometry, CircledDigitsAreTheCirclesAroundADigitOneToSix) {
  sr::PagePrimitives p;
  p.page_size = {100, 100};
  p.texts = {{"6", {0.10f, 0.10f, 0.12f, 0.12f}, 0.02f},
             {"7", {0.30f, 0.10f, 0.32f, 0.12f}, 0.02f},
             {"62", {0.50f, 0.10f, 0.52f, 0.12f}, 0.02f}};
  // Each circle encloses one of the three texts, so only the text decides: "7" is out of range,
  // and "62" is more than one digit although both its digits are in range.
  p.round_shapes = {{0.09f, 0.09f, 0.13f, 0.13f}, {0.29f, 0.09f, 0.33f, 0.13f}, {0.49f, 0.09f, 0.53f, 0.13f}};
  const core::transpose::PageGeometry g = core::transpose::derive_page_geometry(p);
  ASSERT_EQ(g.circled_digit_boxes.size(), 1u);
  // The box kept is that of the circle, not that of the digit inside it.
  EXPECT_EQ(g.circled_digit_boxes[0], p.round_shapes[0]);
}

TEST(CurveBands, AnOutlineOfTwoAPointsGivesAMinusOneQuads) {
  auto outline = [](std::size_t n) {
    std::vector<base::Point> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back({static_cast<float>(i), 0});
    return points;
  };
  // The outline runs out along one side and back along the other, so each quad joins a step of the
  // first half to the facing step of the second. Five points give a = 2 and one quad, from 0-1 and
  // 2-3, and the odd fifth point is unused.
  const auto five = core::transpose::curve_band_quads({outline(5)});
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(five[0].first, (core::transpose::CurveSegment{{0, 0}, {1, 0}}));
  EXPECT_EQ(five[0].second, (core::transpose::CurveSegment{{2, 0}, {3, 0}}));
  EXPECT_EQ(core::transpose::curve_band_quads({outline(8)}).size(), 3u);
  // Three points give a = 1 and no quad. An empty outline must give none as well, so the count
  // cannot simply be a - 1 in unsigned arithmetic, which would wrap round.
  EXPECT_TRUE(core::transpose::curve_band_quads({outline(3), {}}).empty());
  const auto eight = core::transpose::curve_band_quads({outline(8)});
  // With a = 4, quad i takes points i and i + 1 and the facing points 6 - i and 7 - i. The last
  // one, i = 2, joins 2-3 to 4-5 at the far tip.
  EXPECT_EQ(eight[2].first, (core::transpose::CurveSegment{{2, 0}, {3, 0}}));
  EXPECT_EQ(eight[2].second, (core::transpose::CurveSegment{{4, 0}, {5, 0}}));
}

TEST(OverlayDrawing, PaintsEveryListOfTheOverlay) {
  core::transpose::TransposedOverlay o;
  EXPECT_TRUE(core::transpose::overlay_is_empty(o));
  EXPECT_TRUE(core::transpose::overlay_drawing(o).erase_rects.empty());
  // The left and right edges are given swapped on purpose, to show that the tint rectangle is put
  // in order.
  o.undrawn_bars = {{0.3f, 0.2f, 0.1f, 0.4f}};
  o.whiteouts = {{0.1f, 0.1f, 0.2f, 0.2f}};
  o.lines = {{0.1f, 0.2f, 0.3f, 0.2f, 0.001f}};
  o.curves = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  o.glyphs = {{0xE0A4, 0.5f, 0.5f, 0.01f, 1}};
  const core::TransposedPageDrawing d = core::transpose::overlay_drawing(o);
  ASSERT_EQ(d.tint_rects.size(), 1u);
  EXPECT_EQ(d.tint_rects[0], (base::Rect{0.1f, 0.2f, 0.3f, 0.4f}));  // corners put in order
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].b, (base::Point{0.3f, 0.2f}));
  ASSERT_EQ(d.fill_quads.size(), 1u);
  // Four outline points give a single quad whose corners keep the order of the outline, so its
  // sides do not cross.
  EXPECT_EQ(d.fill_quads[0], (core::Quad{base::Point{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(d.glyphs, o.glyphs);
}

}  // namespace
