// Camera frames decoded to RGB from every format the camera may send, and a
// motion-JPEG clip played through FFmpeg as the camera's stand-in source.
#include "tolvarine/platform/camera/camera.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "camera/clips.hpp"

namespace tolvarine::platform::camera {
namespace {

TEST(DecodeFrame, EveryFormatTheCameraMaySend) {
  // Two pixels: Y 235 (white) then Y 16 (black), no colour.
  const CameraFrame yuyv{PixelFormat::Yuyv, 2, 1, 0, {235, 128, 16, 128}};
  auto p = decode_frame(yuyv);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->rgb, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0}));
  const CameraFrame nv12{PixelFormat::Nv12, 2, 2, 0, {235, 235, 16, 16, 128, 128}};
  p = decode_frame(nv12);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->rgb[0], 255);
  EXPECT_EQ(p->rgb[6], 0);
  const CameraFrame bgr{PixelFormat::Bgr24, 1, 1, 0, {1, 2, 3}};
  EXPECT_EQ(decode_frame(bgr)->rgb, (std::vector<std::uint8_t>{3, 2, 1}));
  const CameraFrame padded{PixelFormat::Rgb24, 1, 2, 4, {1, 2, 3, 0, 4, 5, 6, 0}};
  EXPECT_EQ(decode_frame(padded)->rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  const CameraFrame jpeg{PixelFormat::Mjpeg, 0, 0, 0, test::jpeg_of(64, 48, 200)};
  p = decode_frame(jpeg);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 64u);
  EXPECT_NEAR(p->rgb[100], 200, 3);

  EXPECT_FALSE(decode_frame({PixelFormat::Grey, 1, 1, 0, {9}}));
  EXPECT_FALSE(decode_frame({PixelFormat::Yuyv, 4, 4, 0, {1, 2, 3}}));
  EXPECT_FALSE(decode_frame({PixelFormat::Mjpeg, 0, 0, 0, {0xFF, 0xD8, 0x00}}));
}

TEST(VideoFileCamera, PlaysAClipFrameByFrameToItsEnd) {
  const auto dir = std::filesystem::temp_directory_path() / ("tolvarine-clip-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto clip = test::mjpeg_clip(dir / "face.mjpeg", {30, 90, 150, 210});
  auto source = open_video_file_camera(clip, false);
  ASSERT_TRUE(source) << source.error();
  ASSERT_TRUE((*source)->start());
  for (const int level : {30, 90, 150, 210}) {
    auto frame = (*source)->next_frame();
    ASSERT_TRUE(frame) << frame.error();
    const auto picture = decode_frame(*frame);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 160u);
    EXPECT_EQ(picture->height, 120u);
    EXPECT_NEAR(picture->rgb[(60 * 160 + 80) * 3], level, 4);
  }
  auto end = (*source)->next_frame();
  ASSERT_FALSE(end);
  EXPECT_EQ(end.error(), "the video has ended");
  EXPECT_FALSE(open_video_file_camera(dir / "missing.mjpeg", false));
  EXPECT_FALSE(open_v4l2_camera(97));  // no such camera here
  std::filesystem::remove_all(dir);
}

// A file named as a motion-JPEG clip that holds no picture cannot be read:
// it is not a video that ended before its first picture.
TEST(VideoFileCamera, AClipWithoutPicturesCannotBeRead) {
  const auto dir = std::filesystem::temp_directory_path() / ("tolvarine-broken-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Noise, and noise behind a picture's start marker.
  std::vector<std::uint8_t> noise(4096);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  std::vector<std::uint8_t> started = {0xFF, 0xD8, 0xFF, 0xE0};
  started.insert(started.end(), noise.begin(), noise.end());
  for (const auto& [name, bytes] : {std::pair{"noise.mjpeg", noise}, std::pair{"started.mjpeg", started}}) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto source = open_video_file_camera(path, false);
    ASSERT_TRUE(source) << name << ": " << source.error();
    ASSERT_TRUE((*source)->start());
    const auto frame = (*source)->next_frame();
    ASSERT_FALSE(frame) << name;
    EXPECT_TRUE(frame.error().starts_with("the video cannot be read: ")) << name << ": " << frame.error();
    EXPECT_EQ(frame.error().find('\n'), std::string::npos) << frame.error();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::platform::camera
