// When a staff is read again without the state carried in, and what then holds.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scene/one_note_bars.hpp"
#include "scene/second_opinion.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::one_note_bar;

// A bar whose reading failed: music holds the error and no notes. The default culprit is the one
// that counts towards a second reading; another, such as Tuplet, rules it out.
Measure refused(Culprit c = Culprit::DoesNotFill) {
  Measure b;
  b.music = unexpected(c);
  return b;
}

// Unlike a refusal, this bar was read without error but holds no notes, so music has a value.
Measure empty_read() {
  Measure b;
  b.music = MeasureMusic{};
  return b;
}

TEST(SecondOpinion, OnlyALabelledSystemAfterAnUnlabelledOneWhoseBarsAllFailToFill) {
  using Labels = std::vector<std::optional<std::string>>;
  const Labels labelled = {"Vln.", "Vc."};
  const std::vector<Labelled<StaffState>> unlabelled = {{std::nullopt, {}}, {std::nullopt, {}}};
  const std::vector<Measure> failing = {refused(), empty_read(), refused()};
  struct Case {
    const char* name;
    Labels labels;
    std::vector<Labelled<StaffState>> previous;
    std::vector<Measure> bars;
    std::uint32_t end_kind;
    bool again;
  };
  // The first case meets every condition and each later one spoils one of them. Empty bars are
  // passed over but do not count as failures: two refusals around an empty bar ask for a second
  // reading, one refusal beside an empty bar does not.
  const Case cases[] = {
      {"all conditions hold", labelled, unlabelled, failing, 2, true},
      {"a staff without a label", {"Vln.", std::nullopt}, unlabelled, failing, 2, false},
      {"no previous states", labelled, {}, failing, 2, false},
      {"a labelled previous state", labelled, {{"Vln.", {}}}, failing, 2, false},
      {"the reading ended in a state", labelled, unlabelled, failing, 0, false},
      {"one bar only holds something", labelled, unlabelled, {refused(), empty_read()}, 2, false},
      {"a bar refused for another reason", labelled, unlabelled, {refused(), refused(Culprit::Tuplet)}, 2, false},
      {"a bar read", labelled, unlabelled, {refused(), one_note_bar({1, 1})}, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wants_second_opinion(c.labels, c.previous, c.bars, StaffState{c.end_kind, 0, 0, 0}), c.again) << c.name;
}

TEST(SecondOpinion, TheLengthEveryBarOfTheSecondReadingHas) {
  // The empty bar between the two of 3/4 is skipped, and the two that agree give the length.
  EXPECT_EQ(second_opinion_length(std::vector{one_note_bar({3, 4}), empty_read(), one_note_bar({3, 4})}), (Frac{3, 4}));
  EXPECT_EQ(second_opinion_length(std::vector{one_note_bar({3, 4}), one_note_bar({1, 1})}), std::nullopt);
  EXPECT_EQ(second_opinion_length(std::vector{one_note_bar({3, 4}), refused()}), std::nullopt);
  // A single bar holding music has nothing to agree with, so it yields no length.
  EXPECT_EQ(second_opinion_length(std::vector{one_note_bar({3, 4}), empty_read()}), std::nullopt);
}

TEST(MetersAsText, PagesInFontsThatSetTimeSignaturesAsText) {
  PagePrimitives page;
  // The page has this one glyph and no producer set, so the font name alone must decide. The same
  // glyph is renamed for the second check.
  page.glyphs.push_back({});
  page.glyphs[0].font = "Type3 Mup";
  EXPECT_TRUE(sets_meters_as_text(page));
  page.glyphs[0].font = "NWCV15";
  EXPECT_TRUE(sets_meters_as_text(page));
  for (const char* fixture : {"ly_piano.pdf", "ms_piece.pdf", "abc_tune.pdf"})
    EXPECT_FALSE(sets_meters_as_text(testing::engraved_page(fixture).page)) << fixture;
}

}  // namespace
}  // namespace tolvarine::score_reader
