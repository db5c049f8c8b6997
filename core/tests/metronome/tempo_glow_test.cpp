#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>

#include "tolvarine/core/metronome/glow.hpp"
#include "tolvarine/core/metronome/tempo.hpp"

namespace tolvarine::core {
namespace {

TempoRamp ramp(RampDirection direction, RampEvery::Unit unit, std::uint16_t count, std::uint16_t stop) {
  return {true, direction, {unit, count}, stop};
}

TEST(MetronomeTempo, Ramp) {
  using enum RampDirection;
  constexpr auto bars = RampEvery::Unit::Bars;
  constexpr auto seconds = RampEvery::Unit::Seconds;
  constexpr std::uint64_t huge_ms = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::uint16_t bpm, step;
    TempoRamp ramp;
    std::uint32_t bars;
    std::uint64_t ms;
    std::uint16_t out;
  };
  const Case cases[] = {
      {100, 5, ramp(Up, bars, 4, 120), 9, 0, 110},
      {100, 5, ramp(Up, bars, 4, 120), 100, 0, 120},    // never past the stop tempo
      {100, 5, ramp(Down, bars, 4, 120), 100, 0, 100},  // never away from it
      {100, 5, ramp(Up, bars, 4, 80), 100, 0, 100},
      {100, 5, ramp(Down, bars, 4, 80), 9, 0, 90},
      {100, 5, ramp(Down, bars, 4, 80), 100, 0, 80},
      {100, 5, ramp(Up, bars, 4, 120), 3, 0, 100},  // no interval completed yet
      {100, 5, ramp(Up, seconds, 30, 200), 99, 59999, 105},
      {100, 5, ramp(Up, seconds, 30, 200), 0, 60000, 110},
      {100, 5, ramp(Up, bars, 0, 200), 3, 0, 115},  // every 0 bars is every bar
      {100, 5, ramp(Up, seconds, 0, 200), 0, 2500, 110},
      {100, 0, ramp(Up, bars, 1, 200), 3, 0, 103},   // step 0 is 1
      {100, 50, ramp(Up, bars, 1, 200), 3, 0, 160},  // step above 20 is 20
      {240, 20, ramp(Down, seconds, 1, 40), 0, huge_ms, 40},
      {40, 20, ramp(Up, bars, 1, 240), 0xFFFFFFFF, 0, 240},
      {100, 5, ramp(Up, bars, 1, 300), 1000, 0, 240},  // stop brought to 240
      {100, 5, ramp(Down, bars, 1, 10), 1000, 0, 40},  // and to 40
      {20, 5, ramp(Up, bars, 1, 120), 2, 0, 50},       // start brought to 40
      {300, 5, TempoRamp{}, 100, 0, 240},              // off: the start tempo in range
  };
  for (const Case& c : cases)
    EXPECT_EQ(ramp_bpm(c.bpm, c.step, c.ramp, c.bars, c.ms), c.out)
        << c.bpm << " step " << c.step << " after " << c.bars << " bars " << c.ms << " ms";
}

MetronomeConfig four_four_at_80() { return MetronomeConfig{}; }  // 750 ms a beat, 3000 ms a cycle

std::optional<BeatGlow> glow_at_ms(double ms, const MetronomeConfig& config, double cycle_ms) {
  return beat_glow(ms / cycle_ms, config);
}

TEST(MetronomeGlow, FadesAfterEachBeat) {
  struct Case {
    double ms;                     // into the 3000 ms cycle
    std::optional<BeatGlow> glow;  // intensity compared within 0.005
  };
  const Case cases[] = {
      {0, BeatGlow{0.75f, true, true, true, true}},
      {90, BeatGlow{0.375f, true, true, true, true}},
      {750 + 90, BeatGlow{0.225f, false, true, false, false}},
      {1500 + 45, BeatGlow{0.3375f, true, false, false, false}},
      {2250 + 90, BeatGlow{0.225f, false, true, false, false}},
      {200, std::nullopt},
      {750 + 181, std::nullopt},
      {3000, BeatGlow{0.75f, true, true, true, true}},  // the end of the cycle is its start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const auto glow = glow_at_ms(c.ms, four_four_at_80(), 3000);
    ASSERT_EQ(glow.has_value(), c.glow.has_value());
    if (!glow) continue;
    EXPECT_NEAR(glow->intensity, c.glow->intensity, 0.005);
    EXPECT_EQ((std::array{glow->left, glow->right, glow->top, glow->bottom}),
              (std::array{c.glow->left, c.glow->right, c.glow->top, c.glow->bottom}));
  }
  // Phases outside 0..1 and NaN are taken as the nearest end, or the start.
  EXPECT_EQ(beat_glow(-3, four_four_at_80()), beat_glow(0, four_four_at_80()));
  EXPECT_EQ(beat_glow(std::numeric_limits<double>::quiet_NaN(), four_four_at_80()), beat_glow(0, four_four_at_80()));
  EXPECT_EQ(beat_glow(7, four_four_at_80()), beat_glow(0, four_four_at_80()));
}

TEST(MetronomeGlow, SilenceDarkensOnlyWhenAsked) {
  // Periodic {1, 1} in 2/4 at 60: a 4000 ms cycle, bar 1 silent.
  MetronomeConfig config;
  config.bpm = 60;
  config.beats = 2;
  config.pulse.gap_pattern = {GapPattern::Kind::Periodic, 1, 1, 0};
  EXPECT_TRUE(glow_at_ms(2000 + 10, config, 4000));
  config.pulse.mute_glow_in_silence = true;
  EXPECT_TRUE(glow_at_ms(10, config, 4000));
  EXPECT_TRUE(glow_at_ms(1000 + 10, config, 4000));
  EXPECT_FALSE(glow_at_ms(2000 + 10, config, 4000));
  EXPECT_FALSE(glow_at_ms(3000 + 10, config, 4000));

  // Downbeats only: the other beats stay dark with the glow muted in silence.
  config.pulse.gap_pattern = {};
  config.pulse.sparse_anchor = {SparseAnchorMode::Kind::DownbeatOnly, 0};
  EXPECT_TRUE(glow_at_ms(10, config, 2000));
  EXPECT_FALSE(glow_at_ms(1000 + 10, config, 2000));
}

TEST(MetronomeGlow, FollowsTheOffbeats) {
  // Offbeats in 3/4 at 120 (500 ms a beat): clicks at 250, 750 and 1250 ms.
  MetronomeConfig config;
  config.bpm = 120;
  config.beats = 3;
  config.pulse.sparse_anchor = {SparseAnchorMode::Kind::OffbeatsOnly, 0};
  // Not muted in silence: the glow stays on the beats.
  EXPECT_NEAR(glow_at_ms(0, config, 1500)->intensity, 0.75, 1e-6);
  config.pulse.mute_glow_in_silence = true;
  EXPECT_FALSE(glow_at_ms(0, config, 1500));
  EXPECT_FALSE(glow_at_ms(450, config, 1500));
  const auto first = glow_at_ms(250 + 90, config, 1500);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->intensity, 0.225, 0.005);
  EXPECT_TRUE(first->left);
  EXPECT_FALSE(first->right || first->top || first->bottom);
  const auto second = glow_at_ms(750 + 10, config, 1500);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->right);
  EXPECT_FALSE(second->left);
  // Before the first offbeat the phase wraps to the end of the last beat.
  EXPECT_FALSE(glow_at_ms(100, config, 1500));
}

}  // namespace
}  // namespace tolvarine::core
