#include "voices/two_voices.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

constexpr float hw = 5;

std::vector<VoiceCandidate> split(const Bar& bar, std::optional<Frac> expected, SplitMode mode) {
  const VoiceItems items = bar.items();
  return split_two_voices(items, free_item_indices(items), expected, fits_expected_length(expected, false), hw,
                          bar.pitches, mode);
}

// As the voice reader splits a bar (no shorter length fitting it), with
// the splits listed in `trials` where given.
std::vector<VoiceCandidate> split_as_read(const Bar& bar, std::optional<Frac> expected, SplitMode mode,
                                          TwoVoiceTrials* trials) {
  const VoiceItems items = bar.items();
  return split_two_voices(items, free_item_indices(items), expected, fits_expected_length(expected, false), hw,
                          bar.pitches, mode, nullptr, trials, false);
}

TEST(TwoVoiceSplit, SplitsListedByTheFirstModeServeTheOthers) {
  // Each bar is split in the modes in the voice reader's order, with the
  // splits the first mode lists, then each mode alone as the reader splits
  // it, then with nothing turned away before the ends (a shorter length
  // said to fit): the same candidates, though the modes after the first
  // keep splits it turns away (unequal ends, a stemless chord over nothing),
  // and a mode alone turns splits away by their columns, and both voices by
  // the length they can still reach where they end together.
  Bar unequal;  // 3/4: the upper voice a quarter short
  unequal.note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  unequal.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62).note(70, fr(1, 4), false, 64);
  Bar early;  // 3/4: the lower voice stops under the upper one's second note
  early.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  early.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62).rest(40, fr(1, 4));
  Bar over;  // 4/4: a stemless whole note over two half notes, the first left of it
  over.note(10, fr(1, 1), std::nullopt, 76).note(0, fr(1, 2), false, 60).note(50, fr(1, 2), false, 62);
  Bar equal;  // 2/4: a rest in either voice
  equal.note(10, fr(1, 2), true, 72).note(10, fr(1, 4), false, 60).rest(40, fr(1, 4));
  Bar close;  // 2/4: the lower voice's second quarter closer than 3 hw to the half note over the first
  close.note(10, fr(1, 2), true, 72).note(10, fr(1, 4), false, 60).note(22, fr(1, 4), false, 62).rest(22, fr(1, 4));
  struct Case {
    const Bar* bar;
    Frac expected;
    SplitMode finds;  // a mode that finds a split
  };
  const Case cases[] = {{&unequal, fr(3, 4), SplitMode::ShiftShorter},
                        {&early, fr(3, 4), SplitMode::Doubled},
                        {&over, fr(1, 1), SplitMode::EqualUnder},
                        {&equal, fr(1, 2), SplitMode::Equal},
                        {&close, fr(1, 2), SplitMode::Equal}};
  for (const Case& c : cases) {
    TwoVoiceTrials trials;
    for (SplitMode mode : {SplitMode::Equal, SplitMode::Doubled, SplitMode::ShiftShorter, SplitMode::EqualUnder,
                           SplitMode::ShiftedStart, SplitMode::EndsEarly, SplitMode::Crossed}) {
      const std::vector<VoiceCandidate> alone = split(*c.bar, c.expected, mode);
      const auto same = [&](const std::vector<VoiceCandidate>& found, const char* how) {
        ASSERT_EQ(found.size(), alone.size()) << how << " " << int(mode) << " in case " << &c - cases;
        for (std::size_t i = 0; i < found.size(); ++i) {
          EXPECT_EQ(found[i].length, alone[i].length);
          EXPECT_EQ(sounding(found[i].events), sounding(alone[i].events));
        }
      };
      if (mode != SplitMode::Crossed) {
        same(split_as_read(*c.bar, c.expected, mode, &trials), "listed");
        EXPECT_TRUE(trials.listed);
      }
      same(split_as_read(*c.bar, c.expected, mode, nullptr), "as read");
      if (mode == c.finds) {
        EXPECT_FALSE(alone.empty()) << int(mode) << " in case " << &c - cases;
      }
    }
  }
}

TEST(TwoVoiceSplit, StemsDecideWithoutFreeItems) {
  Bar bar;  // 2/4: a half note over two quarters
  bar.note(10, fr(1, 2), true, 72).note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62);
  auto found = split(bar, fr(1, 2), SplitMode::Equal);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].length, fr(1, 2));
  EXPECT_EQ(
      sounding(found[0].events),
      (std::vector<Sounding>{{fr(0, 1), fr(1, 4), 60, 1}, {fr(0, 1), fr(1, 2), 72, 0}, {fr(1, 4), fr(1, 4), 62, 1}}));
}

TEST(TwoVoiceSplit, UnequalVoicesByMode) {
  // Upper 3/4 (three quarters), lower 1/2 (two quarters under the last two).
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  bar.note(40, fr(1, 4), false, 60).note(70, fr(1, 4), false, 62);
  struct Case {
    SplitMode mode;
    std::size_t count;
  };
  const Case cases[] = {{SplitMode::Equal, 0},   {SplitMode::ShiftShorter, 1}, {SplitMode::ShiftedStart, 1},
                        {SplitMode::Doubled, 0}, {SplitMode::EndsEarly, 0},    {SplitMode::SharedRests, 0}};
  for (const Case& c : cases) {
    auto found = split(bar, fr(3, 4), c.mode);
    ASSERT_EQ(found.size(), c.count) << int(c.mode);
    if (c.count) {
      EXPECT_EQ(found[0].events[0].onset, fr(0, 1));
    }
  }
  auto shifted = split(bar, fr(3, 4), SplitMode::ShiftShorter);
  EXPECT_EQ(sounding(shifted[0].events)[1], (Sounding{fr(1, 4), fr(1, 4), 60, 1}));  // moved by 1/4
}

TEST(TwoVoiceSplit, EndsEarlyAndDoubled) {
  // The lower voice starts with the upper one and stops before its last note.
  Bar early;
  early.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  early.note(10, fr(1, 4), false, 60).note(40, fr(1, 4), false, 62);
  EXPECT_EQ(split(early, fr(3, 4), SplitMode::EndsEarly).size(), 1u);
  EXPECT_EQ(split(early, fr(3, 4), SplitMode::Doubled).size(), 1u);  // each lower note under an upper one
  // The same, but the lower half note would fill the bar with a dot.
  Bar dot;
  dot.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  dot.note(10, fr(1, 2), false, 60);
  EXPECT_TRUE(split(dot, fr(3, 4), SplitMode::EndsEarly).empty());
  EXPECT_TRUE(split(dot, fr(3, 4), SplitMode::Doubled).empty());
}

TEST(TwoVoiceSplit, FreeItemsAndWholeRests) {
  // A whole rest in the lower voice without an expected length lasts the
  // upper voice's summed length.
  Bar rest;
  rest.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  rest.rest(40, fr(1, 1), true);
  auto found = split(rest, std::nullopt, SplitMode::Equal);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].length, fr(3, 4));

  // A stemless whole note tried in the upper voice needs something below it.
  Bar whole;
  whole.note(10, fr(1, 1), std::nullopt, 72).note(10, fr(1, 2), false, 60).note(40, fr(1, 2), false, 62);
  found = split(whole, fr(1, 1), SplitMode::Equal);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(sounding(found[0].events)[1], (Sounding{fr(0, 1), fr(1, 1), 72, 0}));
  Bar alone;
  alone.note(10, fr(1, 1), std::nullopt, 72).note(60, fr(1, 1), false, 60);
  EXPECT_TRUE(split(alone, fr(1, 1), SplitMode::Equal).empty());
  // Its centre set half a space right of the rest under it (columns lined up
  // by their left edges), a shorter stemless head not.
  Bar offset;
  offset.note(15, fr(1, 1), std::nullopt, 72).rest(10, fr(1, 4), false);
  offset.note(40, fr(1, 4), false, 64).note(70, fr(1, 4), false, 65).note(100, fr(1, 4), false, 67);
  found = split(offset, fr(1, 1), SplitMode::Equal);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(sounding(found[0].events)[0], (Sounding{fr(0, 1), fr(1, 1), 72, 0}));
  Bar beside;
  beside.note(15, fr(1, 2), std::nullopt, 72).rest(10, fr(1, 4), false).note(40, fr(1, 4), false, 64);
  EXPECT_TRUE(split(beside, fr(1, 2), SplitMode::Equal).empty());
}

TEST(TwoVoiceSplit, WholeRestBesideAWholeNoteKeepsTheTimeOrder) {
  // 12/8: a quarter, a stemless whole note and a quarter over a half note and
  // a whole rest of four beats set just right of the whole note. The rest
  // starts after the whole note, so the whole note is the upper voice's.
  Bar bar;
  bar.note(10, fr(1, 4), true, 55).note(10, fr(1, 2), false, 45).note(40, fr(1, 1), std::nullopt, 60);
  bar.rest(47, fr(1, 1), true).note(150, fr(1, 4), true, 58);
  const auto found = split(bar, fr(3, 2), SplitMode::Equal);
  ASSERT_EQ(found.size(), 1u);
  bool whole_note = false;
  for (const Sounding& s : sounding(found[0].events)) {
    if (s.midi != 60) continue;
    whole_note = true;
    EXPECT_EQ(s.onset, fr(1, 4));
    EXPECT_EQ(s.dur, fr(1, 1));
  }
  EXPECT_TRUE(whole_note);
}

TEST(TwoVoiceSplit, SharedRestsStandInBothVoices) {
  Bar bar;  // a quarter rest under both voices' second beat
  bar.note(10, fr(1, 4), true, 72).rest(40, fr(1, 4)).note(10, fr(1, 4), false, 60);
  auto shared = split(bar, fr(1, 2), SplitMode::SharedRests);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].length, fr(1, 2));
  EXPECT_TRUE(split(bar, fr(1, 2), SplitMode::Equal).empty());
}

TEST(TwoVoiceSplit, RepeatedAssignmentsGiveOneCandidate) {
  Bar bar;  // two rests in one column: either may go up, the other down
  bar.note(10, fr(1, 4), true, 72).note(10, fr(1, 4), false, 60).rest(40, fr(1, 4)).rest(41, fr(1, 4));
  EXPECT_EQ(split(bar, fr(1, 2), SplitMode::Equal).size(), 1u);
}

TEST(TwoVoiceSplit, PushedHeadsAlignWithTheirNeighbour) {
  // The lower note of a second is pushed right of the upper voice's note at
  // the same onset; with head centres it counts as standing in its column.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 71).note(70, fr(1, 4), true, 74);
  bar.note(57, fr(1, 4), false, 69).note(70, fr(1, 4), false, 67);
  const VoiceItems items = bar.items();
  const HeadCentre centre = [&](HeadId h) -> PagePoint {
    const float ys[] = {50, 50.5f, 46, 55, 58};
    for (const VoiceItem& i : bar.store)
      if (i.heads[0] == h) return {i.x, ys[h]};
    return {};
  };
  auto with = split_two_voices(items, {}, fr(3, 4), equals_expected_length(fr(3, 4)), hw, bar.pitches,
                               SplitMode::ShiftedStart, &centre);
  auto without = split_two_voices(items, {}, fr(3, 4), equals_expected_length(fr(3, 4)), hw, bar.pitches,
                                  SplitMode::ShiftedStart);
  EXPECT_EQ(with.size(), 1u);
  EXPECT_TRUE(without.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
