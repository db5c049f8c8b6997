#include "voices/braces.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

TEST(BraceMarks, ShapesAndGlyphsAtTheSystemStart) {
  const float a = 0.1f;
  const std::vector<FracRect> boxes = {
      {0.08f, 0.2f, 0.1f, 0.4f},                                  // one piece ending at a
      {0.08f, 0.2f, 0.106f, 0.4f},                                // ends too far right of a
      {0.08f, 0.5f, 0.1f, 0.6f},                                  // two mirrored halves of equal height
      {0.08f, 0.6f, 0.1f, 0.7f},   {0.08f, 0.8f, 0.1f, 0.85f},    // halves of unequal height
      {0.08f, 0.85f, 0.1f, 0.95f}, {0.05f, 0.96f, 0.12f, 0.98f},  // wider than tall
      {0.05f, 0.98f, 0.12f, 1.0f},
  };
  const auto ending = braces_ending_at(boxes, a);
  EXPECT_EQ(ending.size(), 5u);
  EXPECT_EQ(ending[0], boxes[0]);
  const auto joined = joined_brace_halves(boxes, a, 0.02f);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0], (FracRect{0.08f, 0.5f, 0.1f, 0.7f}));

  std::vector<TextGlyph> glyphs(3);
  glyphs[0].font = "MScoreBrace", glyphs[0].x = 0.095f, glyphs[0].y = 0.3f;
  glyphs[1].font = "mscorebrace", glyphs[1].x = 0.095f, glyphs[1].y = 0.4f;
  glyphs[2].font = "Brace", glyphs[2].x = 0.1f, glyphs[2].y = 0.5f;  // not left of a
  EXPECT_EQ(brace_glyph_heights(glyphs, a), (std::vector<float>{0.3f}));
}

}  // namespace
}  // namespace tolvarine::score_reader
