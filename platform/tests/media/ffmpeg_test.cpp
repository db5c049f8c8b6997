/*
 * FFmpeg is loaded at run time through a table of functions, and these tests cover both outcomes:
 * the default libraries load once and work, and a wrong set gives an error that names what is
 * missing.
 */
#include "media/ffmpeg.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::platform::media {
namespace {

TEST(FfmpegLibraries, TheProgramsOwnVersionsLoadOnceWithEveryFunction) {
  const auto& loaded = ffmpeg();
  ASSERT_TRUE(loaded) << loaded.error();
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  EXPECT_EQ(loaded->av_strerror(AVERROR_EOF, text, sizeof text), 0);
  EXPECT_STREQ(text, "End of file");
  // Equal addresses show that a later call returns the same loaded table instead of loading again.
  EXPECT_EQ(&ffmpeg(), &loaded);
  EXPECT_EQ(ffmpeg()->sws_scale, loaded->sws_scale);
}

TEST(FfmpegLibraries, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
  const FfmpegLibraries present = default_ffmpeg_libraries();
  struct Case {
    FfmpegLibraries libraries;
    std::string named;
  };
  auto no_codec = present;
  no_codec.avcodec = "libavcodec.so.1";
  auto no_util = present;
  no_util.avutil = "/nonexistent/libavutil.so.57";
  // A library that loads but is not the one asked for: swscale's functions
  // are not in libavutil.
  auto wrong_scale = present;
  // The file opens without trouble here, so only the lookup of its functions can fail, and the
  // error must name the function as well as the library.
  wrong_scale.swscale = present.avutil;
  for (const Case& c : {Case{no_codec, "libavcodec.so.1"}, Case{no_util, "/nonexistent/libavutil.so.57"},
                        Case{wrong_scale, present.avutil + " lacks sws_getCachedContext"}}) {
    const auto loaded = load_ffmpeg(c.libraries);
    ASSERT_FALSE(loaded) << c.named;
    EXPECT_TRUE(loaded.error().starts_with("FFmpeg is not available: ")) << loaded.error();
    EXPECT_NE(loaded.error().find(c.named), std::string::npos) << loaded.error();
  }
}

}  // namespace
}  // namespace tolvarine::platform::media
