/*
 * Checks how the items of one voice turn into onsets, events and a total length. Each layout test
 * fills a Bar and passes its items and pitches to lay_out_voice, while voice_positions, voice_end
 * and GrowingVoice are held to the same rules for columns and whole rests. Items close together in
 * x form one column, which moves time on once, so the x values chosen for a Bar decide the
 * expected sums. The later tests turn to overflow, sorting and the tests on a voice's length.
 */
#include "voices/layout.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

TEST(VoiceLayout, WholeRestTakesTheBarOnlyWhenAlone) {
  Bar lone;
  lone.rest(10, fr(1, 1), true);
  // The bar length is the fifth argument. It replaces the rest's written 1/1, and the result is a
  // length without any events.
  auto a = lay_out_voice(lone.items(), 5, 0, std::nullopt, fr(3, 4), lone.pitches);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->first, fr(3, 4));
  EXPECT_TRUE(a->second.empty());
  auto b = lay_out_voice(lone.items(), 5, 0, std::nullopt, std::nullopt, lone.pitches);
  EXPECT_EQ(b->first, fr(1, 1));  // its written duration

  Bar two;
  two.rest(10, fr(1, 1), true).note(40, fr(1, 4), true);
  // 1/1 + 1/4 = 5/4: beside a note the rest keeps its written length, even though the voice then
  // runs past the 3/4 passed in.
  EXPECT_EQ(lay_out_voice(two.items(), 5, 0, fr(3, 4), fr(3, 4), two.pitches)->first, fr(5, 4));
  const auto pos = voice_positions(two.items(), 5, fr(3, 4));
  EXPECT_EQ(pos[1].onset, fr(1, 1));  // as laid out: a whole rest among other items lasts a whole note
  EXPECT_EQ(positions_without_whole_rests(two.items(), pos).size(), 1u);
}

TEST(VoiceLayout, ColumnsAreMeasuredFromTheirFirstItem) {
  struct Case {
    std::vector<float> xs;
    std::vector<Frac> onsets;
  };
  // The limit of 5 is strict: 104.9 still joins the column begun at 100, while 105 opens a new one
  // a quarter later. In the last row 108 is 8 from the column's first item, so it starts at 1/4.
  const Case cases[] = {
      {{100, 104.9f}, {fr(0, 1), fr(0, 1)}},
      {{100, 105}, {fr(0, 1), fr(1, 4)}},
      {{100, 104, 108}, {fr(0, 1), fr(0, 1), fr(1, 4)}},  // the third is within hw of the second only
  };
  for (const Case& c : cases) {
    Bar bar;
    for (float x : c.xs) bar.note(x, fr(1, 4), true);
    std::vector<Frac> got;
    for (const VoicePosition& p : voice_positions(bar.items(), 5, std::nullopt)) got.push_back(p.onset);
    EXPECT_EQ(got, c.onsets) << c.xs.size() << " items";
    auto laid = lay_out_voice(bar.items(), 5, 0, std::nullopt, std::nullopt, bar.pitches);
    ASSERT_TRUE(laid);
    // The events must agree with voice_positions on where the last column begins, since both work
    // out the columns from the same items.
    EXPECT_EQ(laid->second.back().onset, c.onsets.back());
  }
}

TEST(VoiceLayout, FailsOnUnequalColumnsAndMissingPitches) {
  Bar unequal;
  // Only 2 apart, these share a column, and a quarter and a half give it no single length to move
  // on by.
  unequal.note(100, fr(1, 4), true).note(102, fr(1, 2), false);
  EXPECT_FALSE(lay_out_voice(unequal.items(), 5, 0, std::nullopt, std::nullopt, unequal.pitches));

  Bar chord;
  chord.chord(100, fr(1, 4), true, {60, 64});
  // Removes the pitch of the second head, 64. head_pitches simply leaves that head out, but the
  // layout fails as a whole rather than losing a note of the chord.
  chord.pitches.erase(1);
  EXPECT_FALSE(lay_out_voice(chord.items(), 5, 0, std::nullopt, std::nullopt, chord.pitches));
  EXPECT_EQ(head_pitches(chord.store[0].heads, chord.pitches), (std::vector<std::uint8_t>{60}));
  EXPECT_FALSE(lay_out_voice(chord.items(), 5, 0, std::nullopt, std::nullopt, HeadPitches{}));
  EXPECT_TRUE(head_pitches(chord.store[0].heads, HeadPitches{}).empty());

  // An empty voice is a success of length 0, distinct from the empty optional that marks a
  // failure.
  auto empty = lay_out_voice({}, 5, 0, std::nullopt, std::nullopt, {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->first, fr(0, 1));
}

TEST(VoiceLayout, GrowingVoiceEndsAsTheLayoutDoes) {
  // Items fed one by one end where the whole list lays out, to the same
  // terms: a whole rest alone lasting the bar, a column counted once, an
  // unreduced duration summed, not copied.
  struct Case {
    const char* name;
    std::vector<std::pair<float, Frac>> notes;  // x, duration; a whole rest where 0/1 long
  };
  const Case cases[] = {
      {"empty", {}},
      {"whole rest alone", {{10, fr(0, 1)}}},
      {"whole rest and a note", {{10, fr(0, 1)}, {40, fr(1, 4)}}},
      {"one column", {{10, fr(1, 4)}, {12, fr(1, 4)}}},
      {"unreduced", {{10, fr(2, 8)}}},
      {"triplets", {{10, fr(1, 12)}, {20, fr(1, 12)}, {30, fr(1, 12)}, {40, fr(1, 2)}}},
  };
  for (const Case& c : cases) {
    Bar bar;
    for (auto [x, dur] : c.notes) dur.num == 0 ? bar.rest(x, fr(1, 1), true) : bar.note(x, dur, true);
    for (const std::optional<Frac> whole : {std::optional<Frac>{}, std::optional<Frac>{fr(3, 4)}}) {
      GrowingVoice grown;
      // The bar length is not passed here but only to end, so whether a whole rest fills the bar
      // can be settled only after the last item.
      for (const VoiceItem* item : bar.items()) ASSERT_TRUE(grown.add(*item, 5, std::nullopt)) << c.name;
      const std::optional<Frac> end = voice_end(bar.items(), 5, whole, whole, bar.pitches);
      ASSERT_TRUE(end) << c.name;
      EXPECT_EQ(grown.end(whole), *end) << c.name << (whole ? " in 3/4" : "");
    }
  }
}

TEST(VoiceLayout, SumsNeverWrap) {
  // 1/4294967291 + 1/4294967279 (two primes) has no exact 32-bit form; the
  // sum is the nearest fraction that fits, never a wrapped value.
  Bar bar;
  // At 50 apart the notes are separate columns, so their durations are added; in one column
  // nothing would be summed.
  bar.note(0, fr(1, 4294967291u), true).note(50, fr(1, 4294967279u), true);
  auto laid = lay_out_voice(bar.items(), 5, 0, std::nullopt, std::nullopt, bar.pitches);
  ASSERT_TRUE(laid);
  // About 4.66e-10. The tolerance below is scaled by this value, because a plain 1e-6 would accept
  // even a sum of 0.
  const double want = 1.0 / 4294967291.0 + 1.0 / 4294967279.0;
  const double got = double(laid->first.num) / double(laid->first.den);
  EXPECT_NEAR(got, want, want * 1e-6);
}

TEST(VoiceLayout, SortingDropsRepeatedNotes) {
  // The second and third events differ only in their head, so one of them goes; the first has
  // another voice and stays. The order is by onset, then pitch, then voice, which puts 52 in voice
  // 1 ahead of 60 in voice 0.
  std::vector<VoiceEvent> events = {{fr(0, 1), fr(1, 4), 60, 1, 7},
                                    {fr(0, 1), fr(1, 4), 60, 0, 8},
                                    {fr(0, 1), fr(1, 4), 60, 0, 9},
                                    {fr(1, 8), fr(1, 4), 55, 0, 1},
                                    {fr(0, 1), fr(1, 4), 52, 1, 2}};
  EXPECT_EQ(sounding(sort_voice_events(events)), (std::vector<Sounding>{{fr(0, 1), fr(1, 4), 52, 1},
                                                                        {fr(0, 1), fr(1, 4), 60, 0},
                                                                        {fr(0, 1), fr(1, 4), 60, 1},
                                                                        {fr(1, 8), fr(1, 4), 55, 0}}));
}

TEST(VoiceLayout, MissingDotAndFreeItems) {
  Bar bar;
  bar.note(0, fr(1, 4), true).rest(10, fr(1, 4)).note(20, fr(1, 4), std::nullopt);
  const VoiceItems items = bar.items();
  // Item 1 is a quarter rest. One dot adds 1/8, taking 1/2 to 5/8; two dots add 3/16, taking it to
  // 11/16. Reaching 3/4 would need another 1/4, which neither gives.
  EXPECT_TRUE(missing_dot_fill(items, 1, fr(1, 2), fr(5, 8)));
  EXPECT_TRUE(missing_dot_fill(items, 1, fr(1, 2), fr(11, 16)));
  EXPECT_FALSE(missing_dot_fill(items, 1, fr(1, 2), fr(3, 4)));
  EXPECT_FALSE(missing_dot_fill(items, 0, fr(1, 2), fr(1, 2)));
  EXPECT_EQ(free_item_indices(items), (std::vector<std::size_t>{1, 2}));

  // With true, a length short of 3/4 fits as long as it is above zero, but a longer one does not.
  // The equal test takes 3/4 alone, and without an expected length it lets 7/8 through.
  const FitTest fits = fits_expected_length(fr(3, 4), true), equal = equals_expected_length(fr(3, 4));
  EXPECT_TRUE(fits(fr(1, 2)));
  EXPECT_FALSE(fits(fr(0, 1)));
  EXPECT_FALSE(fits(fr(1, 1)));
  EXPECT_FALSE(equal(fr(1, 2)));
  EXPECT_TRUE(equal(fr(3, 4)));
  EXPECT_TRUE(equals_expected_length(std::nullopt)(fr(7, 8)));
}

}  // namespace
}  // namespace tolvarine::score_reader
