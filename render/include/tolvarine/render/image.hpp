#pragma once
// A picture as the program hands it around: RGBA bytes, four per pixel, red
// first, rows from the top, no padding between rows; or, for an opaque page
// drawn for the screen, RGB bytes, three per pixel.

#include <cstdint>
#include <vector>

namespace tolvarine::render {

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * channels bytes
  std::uint8_t channels = 4;         // 4: RGBA; 3: RGB, opaque
  bool operator==(const RgbaImage&) const = default;
};

}  // namespace tolvarine::render
