#include "tolvarine/client/audio/alert_player.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::client {
namespace audio {
namespace {

TEST(AlertPlayer, PlaysTheSoundOnceInEveryChannel) {
  const AlertOutput output(core::Samples{0.1f, 0.2f, 0.3f});
  // Stereo, 5 samples: two whole frames and a shorter last one.
  std::vector<float> first(5, 9.0f);
  output(first, 2);
  EXPECT_EQ(first, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f}));
  // The sound is over: silence from now on, however long the stream runs.
  std::vector<float> second(4, 9.0f);
  output(second, 2);
  EXPECT_EQ(second, std::vector<float>(4, 0.0f));
  // Copies of the callback share the read index.
  const AlertOutput mono(core::Samples{0.5f, -0.5f});
  const AlertOutput copy = mono;
  std::vector<float> a(1), b(2, 9.0f);
  mono(a, 1);
  copy(b, 1);
  EXPECT_EQ(a, std::vector<float>{0.5f});
  EXPECT_EQ(b, (std::vector<float>{-0.5f, 0.0f}));
}

TEST(AlertPlayer, NoDeviceOutsideModeZero) {
  // The simulated clock (1) and the no-device mode (any other value) play no
  // alert at all: nothing comes back, and neither is there an error.
  for (std::uint8_t mode : {1, 2, 255}) {
    const AlertPlayback count_in = play_count_in(mode, 0.5);
    ASSERT_TRUE(count_in) << int{mode};
    EXPECT_FALSE(count_in->has_value());
    const AlertPlayback tap = play_tap_sound(mode);
    ASSERT_TRUE(tap) << int{mode};
    EXPECT_FALSE(tap->has_value());
  }
}

TEST(AlertPlayer, ModeZeroOpensTheDefaultOutputOrSaysWhyNot) {
  // The machine may or may not have a sound device; without one the message
  // is the alert's own.
  const AlertPlayback tap = play_tap_sound(0);
  if (tap) {
    EXPECT_TRUE(tap->has_value());
    return;
  }
  const std::string& e = tap.error();
  namespace audio = platform::audio;
  EXPECT_TRUE(e == audio::kAlertTexts.no_device || e.starts_with(audio::kOutputConfigError) ||
              e.starts_with(audio::kAlertTexts.start) || e.starts_with(audio::kAlertTexts.play))
      << e;
}

}  // namespace
}  // namespace audio
}  // namespace tolvarine::client
