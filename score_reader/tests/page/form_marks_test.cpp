// Voltas and ottava lines found by the page pass on engraved pages (a
// LilyPond page with first and second endings and an 8vb passage, the bar
// fixture's 8va passage by LilyPond), and the label and
// suffix texts they are read from.
#include <gtest/gtest.h>

#include "page/ottavas.hpp"
#include "page/voltas.hpp"
#include "page_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::fixture_page;

TEST(PagePassForm, EndingsAndOctaveLines) {
  const PagePrimitives page = fixture_page("ly_form.pdf");
  const PagePass pass = run_page_pass(page);
  ASSERT_EQ(pass.staves.size(), 1u);
  ASSERT_EQ(pass.voltas.size(), 2u);
  EXPECT_EQ(pass.voltas[0].passes, (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(pass.voltas[1].passes, (std::vector<std::uint8_t>{2}));
  EXPECT_TRUE(pass.voltas[0].closed);
  EXPECT_FALSE(pass.voltas[1].closed);
  EXPECT_LE(pass.voltas[0].x1, pass.voltas[1].x0);
  EXPECT_LT(pass.voltas[0].y, pass.staves[0].top);
  for (const VoltaBracket& v : pass.voltas) EXPECT_FALSE(v.label_glyphs.empty());
  ASSERT_EQ(pass.ottavas.size(), 1u);
  EXPECT_TRUE(pass.ottavas[0].resolved);
  EXPECT_EQ(pass.ottavas[0].shift, -1);
  EXPECT_GT(pass.ottavas[0].x0, pass.voltas[1].x0);
}

// MuseScore 3 sets its 8va in the MScoreText font, whose glyphs the glyph
// classifier reads as text: only LilyPond's mark is an ottava glyph here.
TEST(PagePassForm, OctaveHigherInTheBarFixture) {
  {
    const PagePrimitives page = fixture_page("bars/ly_ottava.pdf");
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.ottavas.size(), 1u);
    EXPECT_EQ(pass.ottavas[0].staff, 0u);
    EXPECT_TRUE(pass.ottavas[0].resolved);
    EXPECT_EQ(pass.ottavas[0].shift, 1);
    EXPECT_TRUE(pass.voltas.empty());
  }
}

TEST(VoltaPasses, Labels) {
  using P = std::vector<std::uint8_t>;
  const struct {
    const char* label;
    std::optional<P> want;
  } cases[] = {
      {"1.", P{1}},
      {"1.-3.", P{1, 2, 3}},
      {"1.\xE2\x80\x93"
       "3.",
       P{1, 2, 3}},
      {"1, 2.", P{1, 2}},
      {"2,1", P{1, 2}},
      {"0.", std::nullopt},
      {"3-1", std::nullopt},
      {"10.", std::nullopt},
      {"a.", std::nullopt},
      {"", std::nullopt},
      {"+2.", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(volta_passes(c.label), c.want) << c.label;
}

TEST(ParseOttavaSuffix, AboveBelowOrNeither) {
  const struct {
    const char* text;
    std::uint8_t want;
  } cases[] = {{"va", 0}, {"VA.", 0}, {"ma", 0},     {"va alta", 0}, {"vb", 1},
               {"ba", 1}, {"mb", 1},  {"bassa)", 1}, {"", 2},        {"x", 2}};
  for (const auto& c : cases) EXPECT_EQ(parse_ottava_suffix(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace tolvarine::score_reader
