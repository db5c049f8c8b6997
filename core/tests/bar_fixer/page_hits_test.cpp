// The Fonts and Lines tabs' page hits: the smallest box holding the point,
// the nearest box within reach, and the line nearest in height.
#include "tolvarine/core/bar_fixer/page_hits.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(PageHits, TheFontOfTheSmallestBoxHoldingThePointElseTheNearestWithinReach) {
  const std::vector<FontGlyphBoxes> fonts{
      {"Outer", {{0.1f, 0.1f, 0.5f, 0.5f}}},
      {"Inner", {{0.2f, 0.2f, 0.3f, 0.3f}, {0.25f, 0.25f, 0.35f, 0.35f}}},
      {"Twin", {{0.2f, 0.2f, 0.3f, 0.3f}}},
      {"Far", {{0.7f, 0.7f, 0.8f, 0.8f}}},
  };
  struct Case {
    float x, y;
    std::optional<std::string> font;
  };
  for (const Case& c : {
           Case{0.22f, 0.22f, "Inner"},  // nested boxes: the smaller; an equal later one does not replace it
           Case{0.45f, 0.45f, "Outer"},
           Case{0.81f, 0.75f, "Far"},         // 0.01 outside still counts
           Case{0.82f, 0.75f, std::nullopt},  // 0.02 outside does not
           Case{0.6f, 0.6f, std::nullopt},
       })
    EXPECT_EQ(font_at_point(fonts, c.x, c.y), c.font) << c.x << ", " << c.y;
  // Two boxes at the same distance: the earlier one.
  const std::vector<FontGlyphBoxes> pair{{"Left", {{0.1f, 0.1f, 0.2f, 0.2f}}}, {"Right", {{0.21f, 0.1f, 0.3f, 0.2f}}}};
  EXPECT_EQ(font_at_point(pair, 0.205f, 0.15f), "Left");
  EXPECT_FALSE(font_at_point({}, 0.5f, 0.5f));
}

TEST(PageHits, TheLineOverThePointNearestInHeight) {
  const std::vector<PageLine> lines{
      {0.1f, 0.5f, 0.30f}, {0.1f, 0.5f, 0.305f}, {0.4f, 0.9f, 0.302f}, {0.5f, 0.1f, 0.6f}};
  struct Case {
    float x, y;
    std::optional<std::size_t> line;
  };
  for (const Case& c : {Case{0.2f, 0.304f, 1}, Case{0.45f, 0.302f, 2}, Case{0.7f, 0.31f, 2}, Case{0.2f, 0.32f, {}},
                        Case{0.95f, 0.302f, {}}, Case{0.3f, 0.6f, 3}})
    EXPECT_EQ(line_at_point(lines, c.x, c.y), c.line) << c.x << ", " << c.y;
  // Equal gaps: the first.
  EXPECT_EQ(line_at_point(lines, 0.2f, 0.3025f), 0u);
}

}  // namespace
}  // namespace tolvarine::core
