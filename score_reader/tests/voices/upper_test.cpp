#include "voices/upper.hpp"

#include <gtest/gtest.h>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

std::vector<VoiceCandidate> split(const Bar& bar, float hw, bool strict) {
  const Frac whole = fr(1, 1);
  const FitTest fits = strict ? equals_expected_length(whole) : fits_expected_length(whole, false);
  return split_upper_voices(bar.items(), whole, fits, hw, bar.pitches, strict);
}

// 4/4, hw 2.5: quarters up at 10, 40, 70, 100 and a half note up at 72; down
// half notes at 10 and 70.
Bar middle_voice_bar() {
  Bar bar;
  bar.note(10, fr(1, 4), true, 79).note(40, fr(1, 4), true, 77).note(70, fr(1, 4), true, 76);
  bar.note(100, fr(1, 4), true, 74).note(72, fr(1, 2), true, 67);
  bar.note(10, fr(1, 2), false, 55).note(70, fr(1, 2), false, 53);
  return bar;
}

TEST(UpperVoiceSplit, MiddleVoiceEndsWithTheUpperVoice) {
  auto found = split(middle_voice_bar(), 2.5f, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].length, fr(1, 1));
  const auto events = sounding(found[0].events);
  EXPECT_NE(std::find(events.begin(), events.end(), Sounding{fr(1, 2), fr(1, 2), 67, 1}), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), Sounding{fr(1, 2), fr(1, 4), 76, 0}), events.end());
  // Not moved later, the half note would clash with the quarter at 70.
  for (const VoiceCandidate& c : split(middle_voice_bar(), 2.5f, true))
    for (const VoiceEvent& e : c.events) EXPECT_FALSE(e.midi == 67 && e.voice == 1 && e.onset == fr(0, 1));
}

TEST(UpperVoiceSplit, Preconditions) {
  Bar stemless = middle_voice_bar();
  stemless.note(130, fr(1, 4), std::nullopt, 50);
  EXPECT_TRUE(split(stemless, 2.5f, false).empty());

  Bar two_up;
  two_up.note(10, fr(1, 2), true, 72).note(40, fr(1, 2), true, 74).note(10, fr(1, 1), false, 60);
  EXPECT_TRUE(split(two_up, 2.5f, false).empty());

  // Eleven movable up chords: too many for the plain setting.
  Bar eleven;
  for (int i = 0; i < 11; ++i)
    eleven.note(float(20 * i), fr(1, 16), true, 70 + i).note(float(20 * i), fr(1, 16), false, 40 + i);
  EXPECT_TRUE(split(eleven, 2.5f, false).empty());

  // Up chords sharing a pitch within 3 hw refuse the bar: here the quarter
  // at 70 takes the half note's pitch.
  Bar unison = middle_voice_bar();
  unison.pitches[unison.store[2].heads[0]] = 67;
  EXPECT_TRUE(split(unison, 2.5f, false).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
