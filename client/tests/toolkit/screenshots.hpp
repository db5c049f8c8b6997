#pragma once
// Pictures for the window tests: reference PNG files read into images, and
// screenshots written as binary PPM files for a look when a comparison fails.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tolvarine/client/toolkit/textures.hpp"

namespace tolvarine::client::test {

inline toolkit::Image load_png(const std::filesystem::path& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (pixels == nullptr) return {};
  toolkit::Image image{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                       std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * h * 4)};
  stbi_image_free(pixels);
  return image;
}

inline void keep_screenshot(const toolkit::Image& shot, const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) out.write(reinterpret_cast<const char*>(&shot.rgba[i]), 3);
  std::cerr << "screenshot kept at " << path << "\n";
}

}  // namespace tolvarine::client::test
