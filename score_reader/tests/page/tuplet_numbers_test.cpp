// Tuplet numbers read from texts, from the words of a page and from runs of
// tuplet-digit glyphs.
#include <gtest/gtest.h>

#include <tuple>

#include "page/tuplet_numbers.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

TEST(ParseTupletNumber, Texts) {
  const struct {
    const char* text;
    TupletNumber want;
  } cases[] = {{"3", {3, 1, 2}}, {"6", {6, 1, 4}}, {"3:2", {3, 1, 2}}, {"7", {7, 0, 0}}, {"+5", {5, 1, 4}}, {"03", {}},
               {"3:0", {}},      {"1", {}},        {"-3", {}},         {"x3", {}},       {"256", {}},       {"+", {}}};
  for (const auto& c : cases) {
    const TupletNumber got = parse_tuplet_number(c.text);
    EXPECT_EQ(got.kind, c.want.kind) << c.text;
    if (c.want.kind != 2) {
      EXPECT_EQ(got, c.want) << c.text;
    }
  }
}

// MuseScore shows each character of a ratio on its own: "7", ":" and "6"
// set close on one baseline are one number, and its 2 of "3:2" no duplet's.
TEST(TupletCandidates, RatioSetWordByWord) {
  PagePrimitives page;
  page.page_size = {kPageW, kPageH};
  PagePass pass = bare_pass(page, {});
  const auto word = [&](const char* text, float x0, float x1, float baseline) {
    PageWord w;
    w.text = text;
    w.x0 = x0, w.x1 = x1, w.y0 = baseline - 7, w.y1 = baseline, w.size = 10, w.baseline = baseline, w.italic = 1;
    pass.words.push_back(w);
  };
  word("7", 100, 105, 150), word(":", 105, 107.5f, 150), word("6", 107.5f, 112.5f, 150);
  word("3", 200, 205, 150), word(":", 205, 207.5f, 150), word("2", 207.5f, 212.5f, 150);
  word("5", 300, 305, 150), word(":", 305, 307.5f, 150), word("4", 330, 335, 150);  // the 4 far off
  const auto got = tuplet_candidates(pass);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(std::tuple(got[0].n, got[0].m, got[0].known_ratio, got[0].shown_ratio), std::tuple(7, 6, 1, 1));
  EXPECT_FLOAT_EQ(got[0].x1, 112.5f);
  EXPECT_EQ(std::tuple(got[1].n, got[1].m, got[1].shown_ratio), std::tuple(3, 2, 1));
  EXPECT_EQ(std::tuple(got[2].n, got[2].m, got[2].shown_ratio), std::tuple(5, 4, 0));  // the 5 alone
  const auto numerals = numeral_word_candidates(pass);
  ASSERT_EQ(numerals.size(), 1u);  // the lone 4, not the 2 of 3:2
  EXPECT_EQ(numerals[0].n, 4);
}

TEST(TupletCandidates, WordsAndGlyphRuns) {
  PagePrimitives page;
  page.page_size = {kPageW, kPageH};
  const auto one = add_glyph(page, 0xE881, 100, 100, 6);     // tuplet 1
  const auto two = add_glyph(page, 0xE882, 106.5f, 100, 6);  // 0.5 points on: one number, 12
  add_glyph(page, 0xE882, 200, 100, 6);                      // a lone 2
  add_glyph(page, 0xE881, 300, 100, 6);
  add_glyph(page, 0xE882, 306.5f, 110, 6);  // 10 points lower: 1 (refused) and 2
  PagePass pass = bare_pass(page, {});
  for (std::size_t i = 0; i < page.glyphs.size(); ++i)
    pass.symbols.push_back({std::nullopt, std::nullopt, i, GlyphSymbol::tuplet_digit(i == 0 || i == 3 ? 1 : 2)});
  for (const char* t : {"3", "2", "4", "3:2", "7", "3a"}) {
    PageWord word;
    word.text = t;
    pass.words.push_back(word);
  }
  const auto got = tuplet_candidates(pass);
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].n, 3);
  EXPECT_EQ(got[1].n, 3);
  EXPECT_EQ(got[1].known_ratio, 1);
  EXPECT_EQ(got[2].n, 7);
  EXPECT_EQ(got[2].known_ratio, 0);
  EXPECT_EQ(got[3].n, 12);
  EXPECT_EQ(got[3].glyphs, (std::vector<std::size_t>{one, two}));
  EXPECT_EQ(got[4].n, 2);
  EXPECT_EQ(got[4].m, 3);
  EXPECT_EQ(got[4].known_ratio, 1);
  EXPECT_EQ(got[5].n, 2);
  EXPECT_EQ(got[5].glyphs.size(), 1u);
}

// Only the words 2 and 4, which the word candidates pass over, and with the
// ratio a glyph run of them reads.
TEST(NumeralWordCandidates, TwosAndFoursOnly) {
  PagePrimitives page;
  PagePass pass = bare_pass(page, {});
  for (const char* t : {"2", "3", "4", "12", "2:3", "+2", "24"}) {
    PageWord word;
    word.text = t;
    word.italic = t[0] == '4' ? 1 : 0;
    pass.words.push_back(word);
  }
  const auto got = numeral_word_candidates(pass);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].word, 0u);
  EXPECT_EQ(got[0].n, 2);
  EXPECT_EQ(got[0].italic, 0);
  EXPECT_EQ(got[1].word, 2u);
  EXPECT_EQ(got[1].n, 4);
  EXPECT_EQ(got[1].italic, 1);
  for (const TupletCandidate& c : got) {
    EXPECT_EQ(c.known_ratio, 1);
    EXPECT_EQ(c.m, 3);
    EXPECT_TRUE(bare_numeral_word(pass, c));
  }
  for (const TupletCandidate& c : tuplet_candidates(pass)) EXPECT_FALSE(bare_numeral_word(pass, c)) << +c.n;
}

}  // namespace
}  // namespace tolvarine::score_reader
