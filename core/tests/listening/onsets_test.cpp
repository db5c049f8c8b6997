// Note starts found in synthesised signals: their times and pitches, chords,
// legato, silence, and independence from how the signal is cut into blocks.
#include "tolvarine/core/listening/onsets.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tones.hpp"

namespace tolvarine::core::listening {
namespace {

std::vector<OnsetEvent> detect_all(std::uint32_t rate, const std::vector<float>& signal, std::size_t block,
                                   std::vector<double>* unpitched = nullptr, std::uint8_t low = 40,
                                   std::uint8_t high = 88) {
  OnsetDetector d(rate, low, high);
  std::vector<OnsetEvent> out;
  for (std::size_t at = 0; at < signal.size(); at += block) {
    d.detect(std::span(signal).subspan(at, std::min(block, signal.size() - at)), out);
    if (unpitched)
      unpitched->insert(unpitched->end(), d.unpitched_onset_times().begin(), d.unpitched_onset_times().end());
  }
  return out;
}

TEST(OnsetDetector, IsConfiguredFromTheRateAndRange) {
  const OnsetDetector d(48000, 40, 88);
  EXPECT_EQ(d.decimation(), 3u);
  EXPECT_EQ(d.rate(), 16000.0f);
  EXPECT_EQ(d.yin().max_lag, 208u);
  EXPECT_EQ(d.yin().window, 208u);
  EXPECT_EQ(d.yin().min_lag, 11u);
  EXPECT_EQ(d.hop(), 160u);
  EXPECT_EQ(d.min_note_samples(), 960u);
  EXPECT_EQ(d.max_note_samples(), 2400u);
  EXPECT_EQ(OnsetDetector(8000, 40, 88).decimation(), 1u);
}

TEST(OnsetDetector, FindsEachNoteOnceAtItsAttack) {
  const auto signal = test::render({{{60}, 0.2, 0.5}, {{62}, 0.8, 0.5}, {{64}, 1.4, 0.9, 0.2f, 4, false}}, 48000, 2.6);
  const auto events = detect_all(48000, signal, 480);
  ASSERT_EQ(events.size(), 3u);
  const float pitches[] = {60, 62, 64};
  const double starts[] = {0.2, 0.8, 1.4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(events[i].pitch, pitches[i], 0.3) << i;
    EXPECT_NEAR(events[i].time, starts[i], 0.03) << i;
    EXPECT_EQ(events[i].notes.count, 0);
  }
}

TEST(OnsetDetector, EventsDoNotDependOnTheBlocks) {
  const auto signal = test::render({{{55}, 0.1, 0.3}, {{60, 64, 67}, 0.5, 0.4}, {{72}, 1.0, 0.3}}, 44100, 1.6);
  const auto whole = detect_all(44100, signal, signal.size());
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(detect_all(44100, signal, 1), whole);
  EXPECT_EQ(detect_all(44100, signal, 441), whole);
  EXPECT_EQ(detect_all(44100, signal, 1000), whole);
}

TEST(OnsetDetector, HearsAChordAndNotItsRepetitionUnlessStruckHarder) {
  // Struck again without a silence between: the same chord is no new note
  // unless the attack is clearly louder than the bars before.
  const auto signal = test::render({{{60, 64, 67}, 0.2, 0.4, 0.3f, 4, false},
                                    {{60, 64, 67}, 0.6, 0.4, 0.3f, 4, false},
                                    {{60, 64, 67}, 1.0, 0.4, 0.9f, 4, false}},
                                   16000, 1.6);
  const auto events = detect_all(16000, signal, 160);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(events[0].notes.view().begin(), events[0].notes.view().end()),
            (std::vector<std::uint8_t>{60, 64, 67}));
  EXPECT_NEAR(events[1].time, 1.0, 0.03);
}

TEST(OnsetDetector, SilenceGivesNothing) {
  std::vector<double> unpitched;
  std::vector<float> quiet(48000, 0.0f);
  test::add_noise(quiet, 0.002f);
  EXPECT_TRUE(detect_all(48000, quiet, 512, &unpitched).empty());
  EXPECT_TRUE(unpitched.empty());
}

TEST(OnsetDetector, ANewPitchWithoutAnAttackIsALegatoNote) {
  // One steady tone whose pitch steps from C4 to E4 in the middle.
  std::vector<float> signal(16000 * 2, 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / 16000;
    const float midi = t < 1.0 ? 60.0f : 64.0f;
    phase += 2 * std::numbers::pi * test::midi_hz(midi) / 16000;
    const double attack = std::min(1.0, (t - 0.2) / 0.005);
    signal[i] = t < 0.2 || t > 1.8 ? 0.0f
                                   : static_cast<float>(0.2 * attack * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
  const auto events = detect_all(16000, signal, 160);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0].pitch, 60, 0.3);
  EXPECT_NEAR(events[1].pitch, 64, 0.3);
  EXPECT_NEAR(events[1].time, 1.0, 0.05);
}

TEST(OnsetDetector, OutOfRangeNotesAreOnlyAttacks) {
  std::vector<double> unpitched;
  // Below the range: no pitch, and a pure tone is no chord either.
  const auto signal = test::render({{{30}, 0.2, 0.4, 0.3f, 1}}, 16000, 0.8);
  EXPECT_TRUE(detect_all(16000, signal, 160, &unpitched).empty());
  ASSERT_EQ(unpitched.size(), 1u);
  EXPECT_NEAR(unpitched[0], 0.2, 0.03);
}

TEST(OnsetDetector, TwoAttacksCloseTogetherAreOneOnset) {
  // A click 30 ms after the attack starts nothing of its own.
  const auto signal = test::render({{{60}, 0.2, 0.5}, {{72}, 0.23, 0.012, 0.4f, 1, false}}, 16000, 1.0);
  EXPECT_EQ(detect_all(16000, signal, 160).size(), 1u);
}

TEST(YinPitch, NeedsAFullHistoryAndFindsThePeriod) {
  OnsetDetector d(16000, 40, 88);
  YinConfig yin = d.yin();
  const auto tone = test::render({{{57}, 0, 0.1, 0.3f, 3, false}}, 16000, 0.1);
  const auto short_one = yin_pitch(yin, std::span(tone).first(yin.max_lag + yin.window - 1));
  EXPECT_FALSE(short_one.has_pitch);
  EXPECT_EQ(short_one.confidence, 0.0f);
  const auto p = yin_pitch(yin, tone);
  ASSERT_TRUE(p.has_pitch);
  EXPECT_NEAR(frequency_midi(p.frequency), 57.0f, 0.1f);
  EXPECT_GT(p.confidence, 0.85f);
}

}  // namespace
}  // namespace tolvarine::core::listening
