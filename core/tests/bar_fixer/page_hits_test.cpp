// The Fonts and Lines tabs' page hits: the smallest box holding the point,
// the nearest box within reach, and the line nearest in height.
#include "tolvarine/core/bar_fixer/page_hits.hpp"

#include <gtest/gtest.h>

#include "symbol_overrides/one_page_pdf.hpp"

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

TEST(PageHits, TheNearestUnnamedSignWithinReach) {
  const std::vector<UnrecognisedGlyph> signs{
      {"Maestro", 1, {0.125f, 0.125f, 0.25f, 0.25f}, 7},
      {"Maestro", 2, {0.2578125f, 0.125f, 0.375f, 0.25f}, 8},
      {"Maestro", 3, {0.5f, 0.5f, 0.52f, 0.52f}, 9},
  };
  struct Case {
    float x, y;
    std::optional<std::uint64_t> code;
  };
  for (const Case& c : {Case{0.2f, 0.2f, 1}, Case{0.25390625f, 0.2f, 1},  // equally near: the first
                        Case{0.2565f, 0.2f, 2}, Case{0.53f, 0.51f, 3}, Case{0.54f, 0.51f, {}}}) {
    const auto got = nearest_sign(signs, c.x, c.y);
    EXPECT_EQ(got ? std::optional(got->code) : std::nullopt, c.code) << c.x << ", " << c.y;
  }
}

// A Bravura glyph the reader cannot name, read from a PDF; declared a text
// font, Bravura shows no signs at all.
TEST(PageHits, TheSignAtAPointOfAPdfPageReadWithTheCorrections) {
  const auto pdf = page_pdf_test::one_page_pdf(
      "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Bravura /FirstChar 32 /Widths [300 300 300] >>",
      "BT /F1 20 Tf 100 500 Td (!) Tj ET");
  const auto sign = sign_at_point(pdf, 0, 100.0f / 600, 290.0f / 800, {});
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->font, "Bravura");
  EXPECT_EQ(sign->code, 0x21u);
  EXPECT_FALSE(sign_at_point(pdf, 0, 0.5f, 0.9f, {}));
  EXPECT_FALSE(sign_at_point(pdf, 1, 100.0f / 600, 290.0f / 800, {}));
  SymbolOverrides text;
  text.fonts.push_back({"Bravura", FontKind::Text});
  EXPECT_FALSE(sign_at_point(pdf, 0, 100.0f / 600, 290.0f / 800, text));
}

}  // namespace
}  // namespace tolvarine::core
