// The transposition view's texts and the printed key it starts from.

#include "tolvarine/core/transpose/texts.hpp"

#include <gtest/gtest.h>

#include "../patch_engine/lilypond_score.hpp"

namespace {

using namespace tolvarine::core::transpose;

// The offset is the sign and number as given, with no plus on zero, while the words name the
// interval's size and put the direction in front.
TEST(TransposeTexts, OffsetsIntervalsAndBarCounts) {
  const struct {
    std::int8_t n;
    const char* offset;
    const char* words;
  } cases[] = {{0, "0", "Concert pitch"},      {7, "+7", "Up a perfect fifth"},  {-3, "-3", "Down a minor third"},
               {2, "+2", "Up a major second"}, {12, "+12", "Up an octave"},      {-12, "-12", "Down an octave"},
               {6, "+6", "Up a tritone"},      {-1, "-1", "Down a minor second"}};
  for (const auto& c : cases) {
    EXPECT_EQ(format_signed_offset(c.n), c.offset);
    EXPECT_EQ(describe_interval(c.n), c.words);
  }
  // The lowest int8_t has no positive counterpart in that type. Its words stop at an octave
  // instead of being reduced modulo 12 (128 would leave 8), while the offset is printed in full.
  EXPECT_EQ(describe_interval(-128), "Down an octave");
  EXPECT_EQ(format_signed_offset(-128), "-128");
  // One bar and several need different verbs and pronouns, so each text is checked with both
  // counts.
  EXPECT_EQ(undrawn_bars_text(1),
            "1 bar could not be read, so it is shown as printed, tinted in the exported PDF too.");
  EXPECT_EQ(undrawn_bars_text(3),
            "3 bars could not be read, so they are shown as printed, tinted in the exported PDF too.");
  EXPECT_EQ(doubtful_bars_text(1, 40),
            "1 of 40 bars is doubtful: the reader was not sure of it, so it would stay as printed, tinted, in the new "
            "key and in the exported PDF. Fix it by hand in the Bar Fixer and it moves with the rest.");
  EXPECT_EQ(doubtful_bars_text(3, 40),
            "3 of 40 bars are doubtful: the reader was not sure of them, so they would stay as printed, tinted, in the "
            "new key and in the exported PDF. Fix them by hand in the Bar Fixer, starting from the first, and they "
            "move with the rest.");
}

TEST(TransposeTexts, ThePrintedKeyIsTheFirstReadSignature) {
  auto pages = patch_test::score().pages;
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(printed_key(pages), 0);  // C major
  // The pages are a copy, so these edits stay in this test. Bars without a reading hold no
  // signature to change.
  for (auto& page : pages)
    for (auto& m : page.measures)
      if (m.music) m.music->written.key = std::array<std::int32_t, 7>{0, 0, 0, 0, 0, 0, -1};  // B flat only
  EXPECT_EQ(printed_key(pages), -1);
  // The seven alters run from C to B, so this is a lone C sharp, which no standard signature has.
  // The later bars still read -1, yet the answer is empty: the first signature decides.
  pages[0].measures[0].music->written.key = std::array<std::int32_t, 7>{1, 0, 0, 0, 0, 0, 0};  // no key
  EXPECT_EQ(printed_key(pages), std::nullopt);
  EXPECT_EQ(printed_key({}), std::nullopt);
}

}  // namespace
