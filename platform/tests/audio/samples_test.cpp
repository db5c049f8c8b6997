/*
 * Checks the arithmetic between device buffers and mono float audio. Input samples are scaled to
 * float, then MonoDownmix averages interleaved channels into one value per frame; on the way out,
 * write_mono_frames copies one source value to all channels of a frame. The cases centre on the
 * edges: zero channels, empty blocks and incomplete frames.
 */
#include "tolvarine/platform/audio/samples.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::platform::audio {
namespace {

TEST(AudioSamples, InputSamplesConvertToFloat) {
  EXPECT_FLOAT_EQ(sample_to_float(std::uint16_t{0}), -1.0f);
  EXPECT_FLOAT_EQ(sample_to_float(std::uint16_t{65535}), 1.0f);
  EXPECT_FLOAT_EQ(sample_to_float(std::int16_t{32767}), 1.0f);
  // The most negative signed sample lies just below -1.
  EXPECT_FLOAT_EQ(sample_to_float(std::int16_t{-32768}), -32768.0f / 32767.0f);
  EXPECT_LT(sample_to_float(std::int16_t{-32768}), -1.0f);
  EXPECT_EQ(sample_to_float(std::int16_t{0}), 0.0f);
  EXPECT_EQ(sample_to_float(0.25f), 0.25f);
  EXPECT_EQ(sample_to_float(3.5f), 3.5f);  // nothing is clipped
}

TEST(AudioSamples, DownmixAveragesWholeFramesAndDropsAPartialOne) {
  struct Case {
    std::uint32_t channels;
    std::vector<float> block;
    std::vector<float> mono;
  };
  // In the first row 0.2 and 0.4 average to 0.3, and -1 and 0 to -0.5. Fewer samples than channels
  // give no output.
  const Case cases[] = {
      {2, {0.2f, 0.4f, -1.0f, 0.0f, 0.9f}, {0.3f, -0.5f}},  // the fifth sample is dropped
      {0, {0.1f, -0.2f}, {0.1f, -0.2f}},                    // 0 channels average as 1
      {1, {}, {}},
      {3, {0.3f, 0.3f, 0.3f}, {0.3f}},
      {3, {0.3f, 0.3f}, {}},
  };
  for (const Case& c : cases) {
    MonoDownmix mix(c.channels);
    auto out = mix.downmix(std::span<const float>(c.block));
    ASSERT_EQ(out.size(), c.mono.size()) << c.channels;
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.mono[i]);
  }
}

// The same object is used twice: the first block's -1 must not remain in the second result, which
// holds one value of 1.
TEST(AudioSamples, DownmixStartsEveryBlockAfresh) {
  MonoDownmix mix(2);
  const std::vector<std::uint16_t> first = {0, 0, 65535};  // a partial frame left over
  EXPECT_EQ(mix.downmix(std::span<const std::uint16_t>(first)).size(), 1u);
  const std::vector<std::uint16_t> second = {65535, 65535};
  auto out = mix.downmix(std::span<const std::uint16_t>(second));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioSamples, OutputTakesOneSourceValuePerFrame) {
  struct Case {
    std::size_t size;
    std::uint32_t channels;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {6, 2, {1, 1, 2, 2, 3, 3}}, {5, 2, {1, 1, 2, 2, 3}},  // the shorter last frame still takes a value
      {3, 1, {1, 2, 3}},          {2, 0, {1, 2}},          {7, 3, {1, 1, 1, 2, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    // The filler -9 is never produced by the source, so a sample left unwritten would show.
    std::vector<float> buffer(c.size, -9.0f);
    float next = 0;
    // The source counts its calls: 5 samples in 2 channels take 3 values, the last for a single
    // sample.
    write_mono_frames(std::span<float>(buffer), c.channels, [&] { return next += 1; });
    EXPECT_EQ(buffer, c.expected) << c.size << " samples, " << c.channels << " channels";
  }
}

}  // namespace
}  // namespace tolvarine::platform::audio
