#pragma once
// Camera pictures for hands-free page turning, behind one small interface:
// the system's first camera through V4L2, or a video file played through
// FFmpeg in its place (the tests, and anyone without a camera). Frames come
// as the source delivers them and are decoded to 8-bit RGB separately, so
// that a frame dropped for pacing costs no decoding. Nothing is stored.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform::camera {

enum class PixelFormat : std::uint8_t { Mjpeg, Yuyv, Nv12, Rgb24, Bgr24, Grey };

struct CameraFrame {
  PixelFormat format = PixelFormat::Rgb24;
  std::uint32_t width = 0, height = 0;
  std::uint32_t stride = 0;  // bytes a row of the first plane; 0 for MJPEG
  std::vector<std::uint8_t> bytes;
  // When the picture was taken: a camera's moment of delivery, a video
  // file's place in its playback from the start of capture.
  std::chrono::steady_clock::time_point taken{};
};

struct RgbPicture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows, then columns, then R, G, B
};

// MJPEG, YUYV, NV12, RGB and BGR frames; grey frames and broken data fail.
Result<RgbPicture, std::string> decode_frame(const CameraFrame& frame);

class CameraSource {
 public:
  virtual ~CameraSource() = default;
  virtual Result<void, std::string> start() = 0;
  // Waits for the next frame; an error is the end of capture.
  virtual Result<CameraFrame, std::string> next_frame() = 0;
  virtual void stop() = 0;
};

// Camera `index` (/dev/video<index>): the format closest to 640 x 480
// MJPEG at 30 frames a second, else the camera's highest frame rate in any
// format this module decodes. The error names what failed.
Result<std::unique_ptr<CameraSource>, std::string> open_v4l2_camera(unsigned index);

// A video file's frames, as RGB; the end of the file is the end of capture.
// Each frame is taken at its place in the file's playback from `start`; with
// `paced`, frames also come at that time, as a camera's would, and without it
// as fast as they are asked for.
Result<std::unique_ptr<CameraSource>, std::string> open_video_file_camera(const std::filesystem::path& path,
                                                                          bool paced);

}  // namespace tolvarine::platform::camera
