// The clef templates an unlabelled abcm2ps page is told by.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace tolvarine::score_reader {
namespace {

OutlineTemplate clef_template(std::uint32_t subpaths) {
  return {.grid = {{0x0f0f0f0f0f0f0f0full, 0x00ff00ff00ff00ffull}},
          .w = 2,
          .h = 6,
          .subpaths = subpaths,
          .center_offset = 0,
          .symbol = GlyphSymbol::clef_of(ClefKind::G),
          .source = "abcm2ps",
          .group = 5};
}

TEST(ClefTemplateMatch, SizeSubpathsAndPrint) {
  // The lists differ only in subpath count, and the shape has 5, so the match must come from the
  // second list.
  const std::vector<OutlineTemplate> first = {clef_template(3)}, second = {clef_template(5)};
  ClefShape shape{clef_template(5).grid, 5, 2, 6};
  EXPECT_TRUE(matches_clef_template(first, second, shape));
  struct Case {
    const char* what;
    float width, height;
    std::uint32_t subpaths;
    int flipped_bits;
    bool match;
  };
  // The size factors lie just beside the limits, 1.039 and 1.041 around 4 % in height, so float
  // rounding cannot tip a case.
  const Case cases[] = {
      {"3.9 % taller", 2, 6 * 1.039f, 5, 0, true}, {"4 % taller", 2, 6 * 1.041f, 5, 0, false},
      {"6 % wider", 2 * 1.061f, 6, 5, 0, false},   {"other subpaths", 2, 6, 4, 0, false},
      {"6 bits differ", 2, 6, 5, 6, true},         {"7 bits differ", 2, 6, 5, 7, false},
  };
  for (const Case& c : cases) {
    ClefShape s{clef_template(5).grid, c.subpaths, c.width, c.height};
    // Flip isolated bits so that no shift of one row or column helps.
    for (int b = 0; b < c.flipped_bits; ++b) s.print.words[0] ^= 1ull << (8 * b + 2 + (b % 2) * 3);
    EXPECT_EQ(matches_clef_template(first, second, s), c.match) << c.what;
  }
  // Grid, size and subpaths still fit the shape, so the rejection can only come from the symbol
  // not being a clef.
  OutlineTemplate not_clef = clef_template(5);
  not_clef.symbol = GlyphSymbol::head_of(HeadKind::Black);
  EXPECT_FALSE(matches_clef_template(std::vector<OutlineTemplate>{not_clef}, {}, shape));
}

}  // namespace
}  // namespace tolvarine::score_reader
