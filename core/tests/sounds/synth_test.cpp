#include "tolvarine/core/sounds/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace tolvarine::core {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

float peak(std::span<const float> s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}
bool silent(std::span<const float> s) {
  return std::all_of(s.begin(), s.end(), [](float v) { return v == 0.0f; });
}
std::size_t zero_crossings(std::span<const float> s) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return n;
}
// Power at one frequency (Goertzel).
double power_at(std::span<const float> s, double frequency, double rate) {
  const double k = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
  double s1 = 0, s2 = 0;
  for (float v : s) {
    const double s0 = v + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(SynthSounds, SampleCounts) {
  struct Case {
    double value;
    std::uint64_t count;
  };
  const Case cases[] = {{0, 0},
                        {-1, 0},
                        {nan, 0},
                        {0.999, 0},
                        {2.7, 2},
                        {-std::numeric_limits<double>::infinity(), 0},
                        {1e30, UINT64_MAX},
                        {std::numeric_limits<double>::infinity(), UINT64_MAX}};
  for (const Case& c : cases) EXPECT_EQ(as_sample_count(c.value), c.count) << c.value;
}

TEST(SynthSounds, Lengths) {
  EXPECT_EQ(render_count_in(44100, 0.5).size(), 3u * 22050 + 17640);
  EXPECT_EQ(render_count_in(48000, 0.75).size(), 3u * 36000 + 19200);
  EXPECT_EQ(render_count_in(48000, 0).size(), 19200u);
  EXPECT_EQ(render_count_in(48000, -2).size(), 19200u);
  EXPECT_EQ(render_count_in(48000, nan).size(), 19200u);
  EXPECT_TRUE(render_count_in(0, 0.5).empty());
  EXPECT_EQ(render_tap_sound(48000, 0.8f).size(), 3360u + 2880 + 3360);
  EXPECT_EQ(render_tap_sound(44100, 0.8f).size(), 3087u + 2646 + 3087);
  EXPECT_EQ(render_tap_sound(999, 0.8f).size(), 69u + 59 + 69);  // integer milliseconds of the rate
  EXPECT_TRUE(render_tap_sound(0, 0.8f).empty());
}

TEST(SynthSounds, SameRateSameSamples) {
  EXPECT_EQ(render_count_in(48000, 0.5), render_count_in(48000, 0.5));
  EXPECT_EQ(render_tap_sound(44100, 0.8f), render_tap_sound(44100, 0.8f));
  // A block from the middle is the same samples as in the whole.
  const Samples whole = render_long_noise_burst(48000, 0, 400);
  const Samples middle = render_long_noise_burst(48000, 100, 300);
  EXPECT_EQ(middle, Samples(whole.begin() + 100, whole.begin() + 300));
  EXPECT_TRUE(render_short_noise_burst(48000, 10, 10).empty());
  EXPECT_TRUE(render_short_noise_burst(48000, 10, 5).empty());
  // The thump's phase runs on across calls.
  double phase = 0;
  const Samples first = render_thump(48000, phase, 0, 100);
  Samples rest = render_thump(48000, phase, 100, 200);
  double fresh = 0;
  const Samples both = render_thump(48000, fresh, 0, 200);
  EXPECT_EQ(Samples(both.begin() + 100, both.end()), rest);
  EXPECT_DOUBLE_EQ(phase, fresh);
}

TEST(SynthSounds, CountInClicksAndSilences) {
  constexpr std::uint32_t rate = 48000;
  const Samples s = render_count_in(rate, 0.5);  // beats at 0, 24000, 48000; the start sound at 72000
  const std::span<const float> all(s);
  for (std::size_t beat = 0; beat < 3; ++beat) {
    SCOPED_TRACE(beat);
    const std::span<const float> click = all.subspan(beat * 24000, 24000);
    EXPECT_NE(click[1], 0.0f);
    const float p = peak(click.first(12000));
    EXPECT_GT(p, 0.3f);
    EXPECT_LE(p, 0.75f);
    EXPECT_TRUE(silent(click.subspan(12000)));  // the thump lasts 0.25 s
    EXPECT_EQ(Samples(click.begin(), click.end()), Samples(all.begin(), all.begin() + 24000));
  }
  const std::span<const float> start = all.subspan(72000);
  EXPECT_GT(peak(start), 0.5f);
  EXPECT_LE(peak(start), 0.8f);
  EXPECT_FALSE(silent(start.subspan(9590, 10)));
  EXPECT_TRUE(silent(start.subspan(9600)));  // 0.2 s of noise, then the tail is quiet
  // The clicks are noise over a low thump, the start sound noise alone: it
  // crosses zero far more often in its first 50 ms than a click after its noise.
  EXPECT_GT(zero_crossings(start.first(2400)), 500u);
  EXPECT_LT(zero_crossings(all.subspan(4800, 7200)), 20u);
}

TEST(SynthSounds, CountInOverlapsAddUp) {
  constexpr std::uint32_t rate = 8000;
  double phase = 0;
  const Samples thump = render_thump(rate, phase, 0, 2000);
  const Samples short_noise = render_short_noise_burst(rate, 0, 640);
  const Samples long_noise = render_long_noise_burst(rate, 0, 1600);
  const auto click = [&](std::size_t i) {
    return (i < thump.size() ? double{thump[i]} : 0.0) + (i < short_noise.size() ? double{short_noise[i]} : 0.0);
  };
  // A 0.1 s beat (800 samples): each thump still sounds when the next begins.
  const Samples s = render_count_in(rate, 0.1);
  ASSERT_EQ(s.size(), 3u * 800 + 3200);
  for (std::size_t i : {0u, 5u, 805u, 1700u, 2399u, 2400u, 2500u, 3999u, 5599u}) {
    double expected = click(i) + (i >= 800 ? click(i - 800) : 0) + (i >= 1600 ? click(i - 1600) : 0);
    if (i >= 2400 && i - 2400 < long_noise.size()) expected += long_noise[i - 2400];
    EXPECT_NEAR(s[i], expected, 1e-6) << i;
  }
  // No beat: everything starts at once, the 0.4 s buffer cuts nothing short
  // but the thump, which is 0.25 s long.
  const Samples together = render_count_in(rate, 0);
  ASSERT_EQ(together.size(), 3200u);
  for (std::size_t i : {0u, 1u, 100u, 1599u, 1999u, 2000u})
    EXPECT_NEAR(together[i], 3 * click(i) + (i < long_noise.size() ? long_noise[i] : 0.0f), 1e-6) << i;
}

TEST(SynthSounds, ThumpPitchFalls) {
  constexpr double rate = 48000;
  double phase = 0;
  const Samples thump = render_thump(rate, phase, 0, 12000);
  std::vector<double> rises;  // times of upward zero crossings
  for (std::size_t i = 1; i < thump.size(); ++i)
    if (thump[i - 1] < 0 && thump[i] >= 0) rises.push_back(i / rate);
  ASSERT_GE(rises.size(), 5u);
  const double first_period = rises[1] - rises[0];
  const double last_period = rises.back() - rises[rises.size() - 2];
  EXPECT_LT(rises[0], 1 / 42.0);  // the first cycle, near 50 Hz
  EXPECT_LT(first_period, last_period);
  EXPECT_NEAR(last_period, 1 / 36.0, 0.0005);
  EXPECT_LE(peak(thump), 0.25f);
}

TEST(SynthSounds, TapChime) {
  constexpr double rate = 48000;
  const Samples s = render_tap_sound(48000, 0.8f);
  const std::span<const float> all(s);
  const std::span<const float> high = all.first(3360), gap = all.subspan(3360, 2880), low = all.subspan(6240);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_GT(std::abs(s[47]), 0.0f);
  EXPECT_EQ(high.back(), 0.0f);  // faded out over its last 192 samples
  EXPECT_EQ(low.back(), 0.0f);
  EXPECT_TRUE(silent(gap));
  // Played at 0.8, the chime's level is 0.72.
  EXPECT_LE(peak(s), 0.72f);
  EXPECT_GT(peak(high), 0.55f);
  EXPECT_GT(peak(low), 0.55f);
  // The attack rises linearly over 1 ms and the fade falls within 4 ms.
  EXPECT_LT(peak(high.first(24)), 0.5f * peak(high.first(96)));
  EXPECT_LT(peak(high.last(48)), peak(high.subspan(3360 - 240, 48)));
  // Pitch: about two zero crossings a cycle of the fundamental.
  EXPECT_NEAR(static_cast<double>(zero_crossings(high)), 2 * 1480 * 0.07, 8);
  EXPECT_NEAR(static_cast<double>(zero_crossings(low)), 2 * 988 * 0.07, 8);
  // Spectrum: the fundamental, the bell partial at 2.76 times it a quarter of
  // its amplitude, and little between them.
  for (auto [tone, f] : {std::pair{high, 1480.0}, std::pair{low, 988.0}}) {
    SCOPED_TRACE(f);
    const double fundamental = power_at(tone, f, rate);
    const double partial = power_at(tone, 2.76 * f, rate);
    EXPECT_NEAR(fundamental / partial, 9.0, 2.5);
    EXPECT_GT(partial, 20 * power_at(tone, 1.9 * f, rate));
  }
}

TEST(SynthSounds, TapLevel) {
  const Samples full = render_tap_sound(48000, 1.0f);
  EXPECT_EQ(render_tap_sound(48000, 7.0f), full);
  EXPECT_LE(peak(full), 0.9f);
  EXPECT_GT(peak(full), 0.7f);
  const Samples half = render_tap_sound(48000, 0.5f);
  for (std::size_t i = 0; i < full.size(); i += 97) EXPECT_NEAR(half[i], full[i] / 2, 1e-6) << i;
  for (float quiet : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const Samples s = render_tap_sound(48000, quiet);
    EXPECT_EQ(s.size(), full.size());
    EXPECT_TRUE(silent(s)) << quiet;
  }
}

}  // namespace
}  // namespace tolvarine::core
