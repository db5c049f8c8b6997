/*
 * Feeds small hand-made layouts to three geometry helpers: one asks whether the shapes beside a
 * given shape are recognised, one joins vertical pieces into runs, and one finds how far right a
 * parenthesis reaches. The tests share no state, and each shape carries just a box, its other
 * fields left at their defaults.
 */
#include <gtest/gtest.h>

#include "symbols/scene_geometry.hpp"

namespace {

namespace sr = tolvarine::score_reader;

sr::ShapeRecord box(float x0, float y0, float x1, float y1) {
  sr::ShapeRecord s;
  s.box = {x0, y0, x1, y1};
  return s;
}

TEST(SceneGeometry, ShapesBesideRecognised) {
  int calls = 0;
  // Refuses each shape and counts the calls. A true result with the count still 0 shows that
  // geometry alone ruled the neighbours out.
  auto never = [&](const sr::ShapeRecord&) { return ++calls, false; };
  std::vector<sr::ShapeRecord> alone{box(10, 10, 11, 12)};
  EXPECT_TRUE(sr::shapes_beside_recognised(0, alone, 1, 1, 1, never));
  // The last box stands only 0.2 to the right but is 0.4 tall against 2.
  std::vector<sr::ShapeRecord> others{box(10, 10, 11, 12), box(20, 10, 21, 12), box(11.2f, 10.8f, 11.8f, 11.2f)};
  EXPECT_TRUE(sr::shapes_beside_recognised(0, others, 1, 1, 1, never));  // far away, and too short
  EXPECT_EQ(calls, 0);
  std::vector<sr::ShapeRecord> beside{box(10, 10, 11, 12), box(11.3f, 10, 12.1f, 12)};
  EXPECT_FALSE(sr::shapes_beside_recognised(0, beside, 1, 1, 1, never));
  EXPECT_TRUE(sr::shapes_beside_recognised(0, beside, 1, 1, 1, [](const sr::ShapeRecord&) { return true; }));
}

TEST(SceneGeometry, MergeVerticalRuns) {
  using P = sr::VerticalPiece;
  struct Case {
    std::vector<P> in;
    bool overlap, strict;
    std::size_t runs;
  };
  const Case cases[] = {
      {{{10.0f, 0, 5}, {10.1f, 4.7f, 9}}, false, false, 1},  // starts 0.3 above the end
      {{{10.0f, 0, 5}, {10.1f, 4.7f, 9}}, false, true, 2},  {{{10.0f, 0, 5}, {10.1f, 4.7f, 9}}, true, true, 1},
      {{{10, 0, 5}, {10, 6, 9}}, false, false, 2},  // gap of 1
      {{{10, 0, 5}, {10, 2, 9}}, true, false, 1},   // overlapping spans with allow_overlap
      {{{10, 0, 5}, {10, 2, 9}}, false, false, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(sr::merge_vertical_runs(c.in, c.overlap, c.strict).size(), c.runs);
  // Given lower piece first, so the result must not depend on input order: 4.7 lies within 0 to 5,
  // and the run spans 0 to 9.
  auto merged = sr::merge_vertical_runs({{10, 4.7f, 9}, {10, 0, 5}}, false, false);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0], (P{10, 0, 9}));
}

TEST(SceneGeometry, ParenRightEdge) {
  const auto paren = sr::GlyphSymbol::of(sr::SymbolKind::Paren), dot = sr::GlyphSymbol::of(sr::SymbolKind::Dot);
  std::vector<sr::PlacedSymbol> placed{
      {10.3f, 0.4f, 5, paren}, {10.6f, 0.4f, 5, paren}, {10.3f, 0.4f, 5.5f, paren}, {10.2f, 0.4f, 5, dot}};
  // The first parenthesis gives 10.3 plus 0.4; the one at 10.6 is too far from 10 to count.
  EXPECT_FLOAT_EQ(sr::paren_right_edge(placed, 9, 1, 5, 10, 1), 10.7f);
  EXPECT_FLOAT_EQ(sr::paren_right_edge({}, 9, 1, 5, 10, 1), 10);
}

}  // namespace
