/*
 * Checks the reading of a bar as a timeline, in which items are placed column by column and each
 * sounding note holds a voice slot until it ends. read_voice_timeline gets the bar's items, the
 * expected length, the head width and the pitches, and gives a candidate only where the items fill
 * that length.
 */
#include "voices/timeline.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

TEST(VoiceTimeline, SlotsFreeWhenTheirNoteEnds) {
  // 4/4, hw 2.5: a stemless whole note listed before a quarter at x 10, then
  // quarters at 40, 70 and 100, all stems up.
  Bar bar;
  bar.note(10, fr(1, 1), std::nullopt, 60).note(10, fr(1, 4), true, 72).note(40, fr(1, 4), true, 74);
  bar.note(70, fr(1, 4), true, 76).note(100, fr(1, 4), true, 77);
  auto found = read_voice_timeline(bar.items(), fr(1, 1), 2.5f, bar.pitches);
  ASSERT_EQ(found.size(), 1u);
  // The whole note holds slot 0 to the bar's end, while slot 1 is free again at 1/4, 1/2 and 3/4
  // for the next quarter.
  EXPECT_EQ(sounding(found[0].events), (std::vector<Sounding>{{fr(0, 1), fr(1, 1), 60, 0},
                                                              {fr(0, 1), fr(1, 4), 72, 1},
                                                              {fr(1, 4), fr(1, 4), 74, 1},
                                                              {fr(1, 2), fr(1, 4), 76, 1},
                                                              {fr(3, 4), fr(1, 4), 77, 1}}));
}

TEST(VoiceTimeline, LengthsAndLimits) {
  Bar rest;
  rest.rest(10, fr(1, 4));
  auto one = read_voice_timeline(rest.items(), fr(1, 4), 2.5f, rest.pitches);
  ASSERT_EQ(one.size(), 1u);
  // A rest takes up time but gives no event, so a bar of rests is a candidate with an empty list.
  EXPECT_TRUE(one[0].events.empty());
  EXPECT_TRUE(read_voice_timeline(rest.items(), fr(1, 2), 2.5f, rest.pitches).empty());

  Bar whole_first, whole_later;
  // Written as 1/1, the rest still fits a 3/4 bar when it opens it; after a quarter it is refused
  // even in 4/4.
  whole_first.rest(10, fr(1, 1), true);
  whole_later.note(10, fr(1, 4), true).rest(40, fr(1, 1), true);
  EXPECT_EQ(read_voice_timeline(whole_first.items(), fr(3, 4), 2.5f, whole_first.pitches).size(), 1u);
  EXPECT_TRUE(read_voice_timeline(whole_later.items(), fr(1, 1), 2.5f, whole_later.pitches).empty());

  // Both bars fill their expected length exactly (48/64 is 3/4), so only the number of notes can
  // refuse the second. Heads 20 apart are 8 hw, too far to merge.
  for (int n : {48, 49}) {
    Bar many;
    for (int i = 0; i < n; ++i) many.note(float(20 * i), fr(1, 64), true);
    EXPECT_EQ(read_voice_timeline(many.items(), reduce_frac(std::uint32_t(n), 64), 2.5f, many.pitches).size(),
              n == 48 ? 1u : 0u);
  }
}

TEST(VoiceTimeline, NearColumnsMayMerge) {
  // A quarter and an eighth 3 hw apart may be one column: read apart they
  // fill 3/4, read together (the eighth from the start) 1/2.
  Bar bar;
  bar.note(10, fr(1, 4), true, 72).note(17.5f, fr(1, 8), true, 60).note(40, fr(1, 8), true, 62);
  bar.note(60, fr(1, 4), true, 64);
  struct Case {
    Frac expected;
    Frac eighth_onset;
  };
  // The expected length picks the reading. Apart, 1/4 + 1/8 + 1/8 + 1/4 gives 3/4; together, the
  // first eighth runs beside the quarter and 1/8 + 1/8 + 1/4 gives 1/2.
  for (const Case& c : {Case{fr(3, 4), fr(1, 4)}, Case{fr(1, 2), fr(0, 1)}}) {
    auto found = read_voice_timeline(bar.items(), c.expected, 2.5f, bar.pitches);
    ASSERT_EQ(found.size(), 1u);
    for (const VoiceEvent& e : found[0].events) {
      if (e.midi == 60) {
        EXPECT_EQ(e.onset, c.eighth_onset);
      }
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
