#include "voices/three_voices.hpp"

#include <gtest/gtest.h>

#include <array>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

constexpr float hw = 5;

std::vector<VoiceCandidate> split(const Bar& bar, Frac expected, SecondVoiceEntry entry, bool dense) {
  return split_three_voices(bar.items(), expected, false, hw, bar.pitches, entry, dense, false);
}

TEST(ThreeVoiceSplit, ChordsOfOneColumnWithOtherDurationsMove) {
  // 2/4: quarters up; below them a half note and a quarter at the same x.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74);
  bar.note(10, fr(1, 2), false, 60).note(10, fr(1, 4), false, 64).note(40, fr(1, 4), false, 65);
  const VoiceItems items = bar.items();
  for (std::size_t i : {2u, 3u})
    EXPECT_TRUE(is_conflicting_down_chord(items, i, SecondVoiceEntry::Aligned, false, false, bar.pitches, hw)) << i;
  EXPECT_FALSE(is_conflicting_down_chord(items, 4, SecondVoiceEntry::Aligned, false, false, bar.pitches, hw));
  EXPECT_FALSE(is_conflicting_down_chord(items, 0, SecondVoiceEntry::Aligned, true, false, bar.pitches, hw));

  auto found = split(bar, fr(1, 2), SecondVoiceEntry::Aligned, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(sounding(found[0].events), (std::vector<Sounding>{{fr(0, 1), fr(1, 2), 60, 2},
                                                              {fr(0, 1), fr(1, 4), 64, 1},
                                                              {fr(0, 1), fr(1, 4), 72, 0},
                                                              {fr(1, 4), fr(1, 4), 65, 1},
                                                              {fr(1, 4), fr(1, 4), 74, 0}}));
  // Voice 1 beginning on a note is no AfterRest reading.
  EXPECT_TRUE(split(bar, fr(1, 2), SecondVoiceEntry::AfterRest, false).empty());
}

TEST(ThreeVoiceSplit, SplitsListedByOneEntryServeTheNextWithTheSameMoves) {
  // The ways of entry in the voice reader's order, first with one list of
  // splits, then each alone: the same candidates, the list made anew where
  // a way moves other chords (AfterRest moves every down chord) or places
  // the rests otherwise (dense).
  Bar column;  // 2/4: quarters up; below them a half note and a quarter at one x
  column.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74);
  column.note(10, fr(1, 2), false, 60).note(10, fr(1, 4), false, 64).note(40, fr(1, 4), false, 65);
  Bar late;  // 3/4: the second voice enters after a quarter, under a half note of the third
  late.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  late.note(10, fr(3, 4), false, 55).note(40, fr(1, 4), false, 62).note(70, fr(1, 4), false, 64);
  late.rest(10, fr(1, 4));
  struct Way {
    SecondVoiceEntry entry;
    bool dense;
  };
  const Way ways[] = {{SecondVoiceEntry::Aligned, false},
                      {SecondVoiceEntry::Late, false},
                      {SecondVoiceEntry::Late, true},
                      {SecondVoiceEntry::AfterRest, false}};
  struct Case {
    const Bar* bar;
    Frac length;
    std::array<std::size_t, 4> found;  // of each way
  };
  const Case cases[] = {{&column, fr(1, 2), {1, 1, 1, 0}}, {&late, fr(3, 4), {1, 1, 2, 1}}};
  for (const Case& c : cases) {
    ThreeVoiceTrials trials;
    for (std::size_t k = 0; k < 4; ++k) {
      const Way& w = ways[k];
      const std::vector<VoiceCandidate> listed = split_three_voices(c.bar->items(), c.length, false, hw, c.bar->pitches,
                                                                    w.entry, w.dense, false, &trials);
      const std::vector<VoiceCandidate> alone = split(*c.bar, c.length, w.entry, w.dense);
      ASSERT_EQ(alone.size(), c.found[k]) << int(w.entry) << " " << w.dense;
      ASSERT_EQ(listed.size(), alone.size()) << int(w.entry) << " " << w.dense;
      for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(sounding(listed[i].events), sounding(alone[i].events));
    }
  }
}

TEST(ThreeVoiceSplit, TheSplitsLookedForAfterARestServeNoOtherEntry) {
  // 2/4: quarters up over a half note and a quarter in one column, every
  // down chord movable whatever the entry. The splits looked at for a
  // second voice entering after a rest (none here: it has no rest) leave
  // the aligned reading its own.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74);
  bar.note(10, fr(1, 2), false, 60).note(10, fr(1, 4), false, 64);
  ThreeVoiceTrials trials;
  EXPECT_TRUE(split_three_voices(bar.items(), fr(1, 2), false, hw, bar.pitches, SecondVoiceEntry::AfterRest, false,
                                 false, &trials)
                  .empty());
  const std::vector<VoiceCandidate> after = split_three_voices(bar.items(), fr(1, 2), false, hw, bar.pitches,
                                                               SecondVoiceEntry::Aligned, false, false, &trials);
  const std::vector<VoiceCandidate> alone = split(bar, fr(1, 2), SecondVoiceEntry::Aligned, false);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(sounding(after[0].events), sounding(alone[0].events));
}

TEST(ThreeVoiceSplit, AWholeRestAloneInItsVoiceLastsTheBar) {
  // 3/4: quarters up, a dotted half down and, in its column, a whole rest:
  // the rest alone in the second voice, as long as the bar.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74).note(70, fr(1, 4), true, 76);
  bar.note(10, fr(3, 4), false, 55).rest(12, fr(1, 1), true);
  auto found = split(bar, fr(3, 4), SecondVoiceEntry::Aligned, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(sounding(found[0].events), (std::vector<Sounding>{{fr(0, 1), fr(3, 4), 55, 2},
                                                              {fr(0, 1), fr(1, 4), 72, 0},
                                                              {fr(1, 4), fr(1, 4), 74, 0},
                                                              {fr(1, 2), fr(1, 4), 76, 0}}));
}

TEST(ThreeVoiceSplit, PreconditionsRefuseAtOnce) {
  Bar no_up;
  no_up.note(10, fr(1, 2), false).note(10, fr(1, 4), false, 62);
  Bar seven;  // seven movable chords under dense
  seven.note(0, fr(1, 4), true, 80);
  for (int i = 0; i < 7; ++i) seven.note(float(30 * i), fr(1, 4), false, 50 + i);
  Bar nine;
  nine.note(0, fr(1, 4), true, 80).note(0, fr(1, 2), false).note(0, fr(1, 4), false, 62);
  for (int i = 0; i < 9; ++i) nine.rest(float(30 + 30 * i), fr(1, 4));
  for (const Bar* bar : {&no_up, &seven, &nine})
    EXPECT_TRUE(
        split_three_voices(bar->items(), fr(1, 1), false, hw, bar->pitches, SecondVoiceEntry::Aligned, true, false)
            .empty());
}

TEST(ThreeVoiceSplit, DenseKeepsTheVoicesInPitchOrder) {
  struct Case {
    int upper;
    std::size_t count;
  };
  // Two half notes below an up-stem half, all at one x: the moved one must
  // be the lowest; a voice-1 note above voice 0 is refused.
  for (const Case& c : {Case{72, 1}, Case{60, 0}}) {
    Bar bar;
    bar.note(10, fr(1, 2), true, c.upper).note(10, fr(1, 2), false, 61).note(10, fr(1, 2), false, 55);
    auto found = split(bar, fr(1, 2), SecondVoiceEntry::Late, true);
    ASSERT_EQ(found.size(), c.count) << c.upper;
    if (c.count) {
      EXPECT_EQ(sounding(found[0].events),
                (std::vector<Sounding>{
                    {fr(0, 1), fr(1, 2), 55, 2}, {fr(0, 1), fr(1, 2), 61, 1}, {fr(0, 1), fr(1, 2), 72, 0}}));
    }
  }
}

TEST(ThreeVoiceSplit, SharedRestNeedsNotesBeforeItInBothVoices) {
  // dense, a rest alone in its column shared by voices 0 and 1 (digit 3).
  // The lower quarter sounds from the bar's start only through the shared rest.
  auto shares = [](float first_lower_x) {
    Bar bar;
    bar.note(10, fr(1, 4), true, 72).rest(40, fr(1, 4));
    bar.note(first_lower_x, fr(1, 4), false, 60).note(10, fr(1, 2), false, 48);
    for (const VoiceCandidate& c : split(bar, fr(1, 2), SecondVoiceEntry::Late, true)) {
      const auto events = sounding(c.events);
      if (std::find(events.begin(), events.end(), Sounding{fr(0, 1), fr(1, 4), 60, 1}) != events.end()) return true;
    }
    return false;
  };
  EXPECT_TRUE(shares(10));
  EXPECT_FALSE(shares(38));  // voice 1 has no note before the rest
}

}  // namespace
}  // namespace tolvarine::score_reader
