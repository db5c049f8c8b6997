// The bar tally on hand-built bars: what it counts right, refused and wrong,
// and what it says of each bar that is not right.

#include "bar_tally.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

using testing::BarTally;
using testing::parse_expected_bars;
using testing::ReadStaff;
using testing::tally_bars;

// Checks the parser of expected-bar text and the tally that compares its bars with those read from
// a page. The tests share one text, build the read bars by hand, with music or a culprit in its
// place, and compare counts and failure texts word for word. Rewording a message or reordering the
// differences within a bar therefore fails here. Bars are matched by system, staff and position in
// the staff's list.
NoteEvent note(std::uint8_t midi, Frac onset, Frac dur, std::uint8_t voice = 0) { return {midi, onset, dur, voice}; }

Measure read_bar(MeasureMusic m) {
  Measure out;
  out.music = std::move(m);
  return out;
}

Measure refused_bar(Culprit c) {
  Measure out;
  out.music = tl::unexpected(c);
  return out;
}

// Three bars over two systems. In the first, voice 1's grace (duration 0) and half note cover only
// half the bar; voice 2 reaches 3/4 + 1/4 = 1, the length the tests expect.
constexpr std::string_view kTwoBars =
    "# system staff bar voice midi onset dur tie\n"
    "1 1 1 1 74 0 0 -\n"
    "1 1 1 1 72 0 1/2 -\n"
    "1 1 1 2 60 0 3/4 >\n"
    "1 1 1 2 rest 3/4 1/4 -\n"
    "1 1 2 2 60 0 1/4 <\n"
    "1 1 2 1 67 1/4 3/4 -\n"
    "2 1 1 refused UnknownGlyph\n";

TEST(BarTally, ReadsANotesFile) {
  const auto bars = parse_expected_bars(kTwoBars);
  ASSERT_TRUE(bars) << bars.error();
  ASSERT_EQ(bars->size(), 3u);
  const auto& first = (*bars)[0];
  EXPECT_EQ(first.notes.size(), 4u);
  EXPECT_TRUE(first.notes[0].grace());
  EXPECT_TRUE(first.notes[2].tied_out);
  EXPECT_FALSE(first.notes[3].midi);
  EXPECT_EQ(first.length(), (Frac{1, 1}));
  EXPECT_TRUE((*bars)[1].notes[0].held);
  EXPECT_EQ((*bars)[2].refused, Culprit::UnknownGlyph);
}

TEST(BarTally, NamesTheLineItCannotRead) {
  for (const std::string_view bad :
       {"1 1 1 1 72 0 1/0 -", "1 1 1 1 128 0 1/4 -", "0 1 1 1 72 0 1/4 -", "1 1 1 refused Smudge", "1 1 1 1 72 0 1/4 ~",
        "1 1 1 1 72 0", "1 1 1 1 rest 0 0 -"}) {
    const auto bars = parse_expected_bars("# header\n" + std::string(bad) + "\n");
    ASSERT_FALSE(bars) << bad;
    EXPECT_EQ(bars.error().rfind("line 2: ", 0), 0u) << bars.error();
  }
  // A bar is either refused or has notes, and its rows stand together: bar 1 may not resume after
  // bar 2 has begun.
  EXPECT_FALSE(parse_expected_bars("1 1 1 refused Empty\n1 1 1 1 72 0 1/4 -\n"));
  EXPECT_FALSE(parse_expected_bars("1 1 1 1 72 0 1/4 -\n1 1 2 1 72 0 1/4 -\n1 1 1 1 74 1/4 1/4 -\n"));
}

TEST(BarTally, CountsRightRefusedAndWrong) {
  const auto expected = parse_expected_bars(kTwoBars);
  ASSERT_TRUE(expected);
  // Bar 1 as expected under other voice numbers; bar 2 with one wrong pitch
  // and one wrong duration; the refused bar refused otherwise.
  MeasureMusic one;
  one.length = {1, 1};
  // Expected voices 1 and 2 stand here as 1 and 0. Each still maps to one voice of its own, so the
  // bar is right.
  one.notes = {note(72, {0, 1}, {1, 2}, 1), note(60, {0, 1}, {3, 4}, 0)};
  one.tied_out = {note(60, {0, 1}, {3, 4}, 0)};
  one.graces = {Grace{0, 74, false, {}}};
  MeasureMusic two;
  two.length = {1, 1};
  two.held = {note(60, {0, 1}, {1, 2}, 0)};
  two.notes = {note(65, {1, 4}, {3, 4}, 1)};
  const std::vector<ReadStaff> read = {{1, 1, {read_bar(one), read_bar(two)}}, {2, 1, {refused_bar(Culprit::Tuplet)}}};
  const BarTally t = tally_bars(*expected, read);
  EXPECT_EQ(t.bars, 3u);
  EXPECT_EQ(t.right, 1u);
  // A refusal other than the expected one counts as wrong; a bar counts as refused when notes were
  // expected.
  EXPECT_EQ(t.refused, 0u);
  EXPECT_EQ(t.wrong, 2u);
  EXPECT_EQ(t.failures, (std::vector<std::string>{
                            "system 1 staff 1 bar 2: wrong: note at 1/4 is 65, expected 67; held note 60 at 0 lasts "
                            "1/2, expected 1/4",
                            "system 2 staff 1 bar 1: wrong: refused as Tuplet, expected refused as UnknownGlyph"}));
  EXPECT_EQ(testing::tally_text(t), "3 bars: 1 right, 0 refused, 2 wrong");
}

TEST(BarTally, RefusedMissingAndSpareBars) {
  const auto expected = parse_expected_bars(kTwoBars);
  ASSERT_TRUE(expected);
  Measure culprit = refused_bar(Culprit::UnknownGlyph);
  culprit.x0 = 100, culprit.x1 = 200, culprit.culprit_x = 150;
  // System 1 gives one bar of two, system 2 gives two of one. The missing bar counts as wrong; the
  // spare one is only reported, so the total stays 3.
  const std::vector<ReadStaff> read = {{1, 1, {refused_bar(Culprit::DoesNotFill)}},
                                       {2, 1, {culprit, refused_bar(Culprit::Empty)}}};
  const BarTally t = tally_bars(*expected, read);
  EXPECT_EQ(testing::tally_text(t), "3 bars: 1 right, 1 refused, 1 wrong");
  EXPECT_EQ(t.failures, (std::vector<std::string>{"system 1 staff 1 bar 1: refused as DoesNotFill",
                                                  "system 1 staff 1 bar 2: wrong: not in the reading",
                                                  "system 2 staff 1: 2 bars read, 1 expected"}));
  // The culprit must stand in the bar it refuses.
  culprit.culprit_x = 250;
  EXPECT_EQ(tally_bars({expected->back()}, {{2, 1, {culprit}}}).failures,
            (std::vector<std::string>{"system 2 staff 1 bar 1: wrong: culprit at 250.000000, outside the bar"}));
}

TEST(BarTally, SaysWhatABarGotWrong) {
  const auto expected = parse_expected_bars(kTwoBars);
  ASSERT_TRUE(expected);
  // Both voices read as one, the grace on the other note, no tie out, a note
  // too many and a bar too short.
  MeasureMusic m;
  m.length = {3, 4};
  // The three notes take the default voice 0, so expected voices 1 and 2 collapse into one. The
  // extra note ends at 1/2 + 1/4 = 3/4, the bar's own short length.
  m.notes = {note(60, {0, 1}, {3, 4}), note(72, {0, 1}, {1, 2}), note(79, {1, 2}, {1, 4})};
  // A grace's first number indexes the bar's notes; 7 lies past the three there are.
  m.graces = {Grace{0, 74, false, {}}, Grace{7, 76, true, {}}};
  const BarTally t = tally_bars({(*expected)[0]}, {{1, 1, {read_bar(m)}}});
  ASSERT_EQ(t.failures.size(), 1u);
  EXPECT_EQ(t.failures[0],
            "system 1 staff 1 bar 1: wrong: length 3/4, expected 1; extra note 79 at 1/2 for 1/4; voices 1 and 2 both "
            "read as voice 0; missing tie into the next bar 60 at 0; grace 76 names note 7 of 3");
}

}  // namespace
}  // namespace tolvarine::score_reader
