#pragma once
// A captured frame written as a binary PPM, to look at when a screenshot
// test fails (or when TOLVARINE_KEEP_SCREENSHOTS is set).
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "tolvarine/client/toolkit/textures.hpp"

namespace tolvarine::client::testing {

inline void write_ppm(const std::filesystem::path& path, const toolkit::Image& shot) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::size_t i = 0; i < std::size_t{shot.width} * shot.height; ++i)
    out.write(reinterpret_cast<const char*>(&shot.rgba[i * 4]), 3);
}

}  // namespace tolvarine::client::testing
