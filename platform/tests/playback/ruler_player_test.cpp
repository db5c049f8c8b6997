/*
 * Starts the ruler's click player on the simulated clock, where no device stream is opened, and
 * checks that unsupported modes fail with the missing device text.
 */
#include "tolvarine/platform/playback/ruler_player.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/click_track/ruler_clicks.hpp"

namespace tolvarine::platform {
namespace {

core::ClickPattern four_beats() {
  core::MetricRulerConfig config;
  config.num_beats = 4;
  return core::ruler_click_pattern(config, 120);
}

TEST(RulerPlayer, StartsOnTheSimulatedClockOrFailsWithoutADevice) {
  auto p = start_ruler_player(core::kAudioSimulatedClock, four_beats(), 300);
  ASSERT_TRUE(p) << p.error();
  EXPECT_FALSE(p->stream);
  ASSERT_TRUE(p->clock);
  EXPECT_EQ(p->shared->state.sample_rate, 48000u);
  // 300 was asked for and 240 is stored: the tempo is capped at the start.
  EXPECT_EQ(p->shared->state.bpm, 240);
  EXPECT_EQ(p->shared->state.pattern, four_beats());
  // Read right after the start, so the position is still within the first beat.
  const float x = core::ruler_player_position(*p);
  EXPECT_GE(x, 0.0f);
  EXPECT_LT(x, 1.0f);
  for (std::uint8_t mode : {2, 9, 255}) {
    auto none = start_ruler_player(mode, four_beats(), 120);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "No audio output device found. Check your system sound settings.");
  }
}

}  // namespace
}  // namespace tolvarine::platform
