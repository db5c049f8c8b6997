#include "voices/search.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

constexpr float hw = 5;

TEST(VoiceSearch, TwoVoicesOfTwoFour) {
  // Upper a half note, lower two quarters, the first under the half note.
  Bar bar;
  bar.note(10, fr(1, 2), std::nullopt, 72).note(10, fr(1, 4), std::nullopt, 60).note(40, fr(1, 4), std::nullopt, 62);
  std::uint32_t steps = 0;
  auto found = search_voice_candidates(bar.items(), fr(1, 2), hw, bar.pitches, &steps);
  ASSERT_EQ(found.size(), 1u);  // the same reading with the voices swapped collapses
  EXPECT_EQ(found[0].length, fr(1, 2));
  const auto events = sounding(found[0].events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].onset, fr(0, 1));
  EXPECT_EQ(events[1].onset, fr(0, 1));
  EXPECT_EQ(events[2], (Sounding{fr(1, 4), fr(1, 4), 62, events[0].voice}));
  EXPECT_GT(steps, 0u);
}

TEST(VoiceSearch, WholeRestOnlyStartsAVoice) {
  // In one voice a whole rest after a half note cannot be placed; alone it
  // fills the voice.
  Bar late, alone;
  late.note(10, fr(1, 2), true, 72).rest(40, fr(1, 1), true);
  alone.rest(10, fr(1, 1), true);
  for (auto [bar, count] : {std::pair{&late, 0u}, std::pair{&alone, 1u}}) {
    VoiceSearch state(bar->items(), fr(1, 2), hw, 1);
    search_voices(state, 0);
    EXPECT_EQ(state.solutions.size(), count);
  }
}

TEST(VoiceSearch, OnsetsFollowTheHorizontalOrder) {
  // Two quarters in a bar of 1/4 sound together in two voices: allowed up to
  // 3.2 hw apart, not beyond, where the right one must start later.
  struct Case {
    float dx;
    std::size_t count;
  };
  for (const Case& c : {Case{0.5f * hw, 1}, Case{2 * hw, 1}, Case{3.3f * hw, 0}}) {
    Bar bar;
    bar.note(10, fr(1, 4), std::nullopt, 72).note(10 + c.dx, fr(1, 4), std::nullopt, 60);
    EXPECT_EQ(search_voice_candidates(bar.items(), fr(1, 4), hw, bar.pitches).size(), c.count) << c.dx;
  }
}

TEST(VoiceSearch, StepLimitDropsEveryCandidate) {
  // Stemless eighths that never fill the bar: the search runs out of steps.
  Bar bar;
  for (int i = 0; i < 30; ++i) bar.note(float(10 * i), fr(1, 8), std::nullopt, 60 + i % 12);
  std::uint32_t steps = 0;
  EXPECT_TRUE(search_voice_candidates(bar.items(), fr(4, 1), hw, bar.pitches, &steps).empty());
  EXPECT_GT(steps, kVoiceSearchStepLimit);
}

}  // namespace
}  // namespace tolvarine::score_reader
