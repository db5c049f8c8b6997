#pragma once
// Pictures and clips made here: flat grey JPEG frames written by
// libjpeg-turbo, and a motion-JPEG clip of them that FFmpeg plays.

#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace tolvarine::platform::camera::test {

inline std::vector<std::uint8_t> jpeg_of(int width, int height, std::uint8_t level) {
  std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3, level);
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
  std::vector<std::uint8_t> bytes(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

// A clip of frames whose grey levels are given, one JPEG after another.
inline std::filesystem::path mjpeg_clip(const std::filesystem::path& path, const std::vector<std::uint8_t>& levels,
                                        int width = 160, int height = 120) {
  std::ofstream out(path, std::ios::binary);
  for (const std::uint8_t level : levels) {
    const auto j = jpeg_of(width, height, level);
    out.write(reinterpret_cast<const char*>(j.data()), static_cast<std::streamsize>(j.size()));
  }
  return path;
}

}  // namespace tolvarine::platform::camera::test
