#pragma once
// A picture as the program hands it around: RGBA bytes, four per pixel, red
// first, rows from the top, no padding between rows.

#include <cstdint>
#include <vector>

namespace tolvarine::render {

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  bool operator==(const RgbaImage&) const = default;
};

}  // namespace tolvarine::render
