#include "tolvarine/platform/audio/stream.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tolvarine::platform::audio {
namespace {

bool starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The machine may or may not have a sound device: the default output either
// opens and calls its callback, or the attempt fails with one of the texts
// the caller gave (or the configuration error), never anything else.
TEST(AudioStream, DefaultOutputOpensOrReportsItsError) {
  std::atomic<int> calls{0};
  StreamConfig seen;
  auto stream = open_output_stream(kScorePlayerTexts,
                                   [&](const StreamConfig& config) -> Result<RenderCallback, std::string> {
                                     seen = config;
                                     return [&calls](std::span<float> buffer, std::uint32_t channels) {
                                       write_mono_frames(buffer, channels, [] { return 0.0f; });
                                       ++calls;
                                     };
                                   });
  if (!stream) {
    const std::string& e = stream.error();
    EXPECT_TRUE(e == kNoOutputDevice || starts_with(e, kOutputConfigError) || starts_with(e, kScorePlayerTexts.start) ||
                starts_with(e, kScorePlayerTexts.play))
        << e;
    return;
  }
  EXPECT_GE(seen.channels, 1u);
  EXPECT_LE(seen.channels, 2u);
  EXPECT_GT(seen.sample_rate, 0u);
  for (int i = 0; i < 200 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stream->pause();
  stream->play();
}

TEST(AudioStream, CallersFailureEndsTheOpen) {
  auto stream = open_output_stream(kAlertTexts, [](const StreamConfig&) -> Result<RenderCallback, std::string> {
    return tl::unexpected(std::string("the clip cannot be decoded"));
  });
  ASSERT_FALSE(stream);
  // Without a device the no-device text comes first; with one the caller's own.
  EXPECT_TRUE(stream.error() == "the clip cannot be decoded" || stream.error() == kAlertTexts.no_device ||
              starts_with(stream.error(), kOutputConfigError))
      << stream.error();
}

TEST(AudioStream, AnEndedStreamAnswersWhyAndIgnoresPauseAndPlay) {
  AudioStream ended = AudioStream::ended("the device stopped the stream");
  ended.pause();
  ended.play();
  EXPECT_EQ(ended.failure(), "the device stopped the stream");
  AudioStream moved = std::move(ended);
  EXPECT_EQ(moved.failure(), "the device stopped the stream");
}

TEST(AudioStream, RuntimeErrorsAreOneLineOnStandardError) {
  testing::internal::CaptureStderr();
  report_input_stream_error("device unplugged");
  report_stream_error(kClickTrackTexts.runtime_error, "underrun");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "An error occurred on input stream: device unplugged\nMetric ruler playback error: underrun\n");
}

}  // namespace
}  // namespace tolvarine::platform::audio
