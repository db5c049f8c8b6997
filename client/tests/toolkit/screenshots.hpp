#pragma once
// Pictures for the window tests: reference PNG files read into images or
// written from screenshots, comparisons within a tolerance, and screenshots
// written as binary PPM files for a look when a comparison fails.

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tolvarine/client/toolkit/textures.hpp"

namespace tolvarine::client::toolkit {

inline toolkit::Image load_png(const std::filesystem::path& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (pixels == nullptr) return {};
  toolkit::Image image{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                       std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * h * 4)};
  stbi_image_free(pixels);
  return image;
}

// How far a screenshot is from its reference: the mean over pixels of the
// largest channel difference, and the pixels whose difference passes `off`.
struct ScreenshotDifference {
  double mean = 0;
  std::size_t off = 0;
};
inline ScreenshotDifference screenshot_difference(const toolkit::Image& want, const toolkit::Image& got, int off) {
  ScreenshotDifference out;
  const std::size_t pixels = std::size_t{want.width} * want.height;
  double total = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    int diff = 0;
    for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(want.rgba[i * 4 + c]) - int(got.rgba[i * 4 + c])));
    total += diff;
    if (diff > off) ++out.off;
  }
  out.mean = pixels == 0 ? 0 : total / static_cast<double>(pixels);
  return out;
}

// With TOLVARINE_WRITE_REFERENCE set, writes the screenshot as the stored
// reference (look at it before committing it) and says so: the test then
// skips rather than compares.
inline bool write_reference_if_asked(const toolkit::Image& shot, const std::filesystem::path& reference) {
  if (std::getenv("TOLVARINE_WRITE_REFERENCE") == nullptr) return false;
  EXPECT_TRUE(
      stbi_write_png(reference.c_str(), int(shot.width), int(shot.height), 4, shot.rgba.data(), int(shot.width) * 4))
      << reference;
  return true;
}

// A screenshot like its stored reference, fonts and antialiasing allowed to
// differ a little between machines: a mean difference under 2 and under 1 %
// of the pixels off by more than 48.
inline void expect_like_reference(const toolkit::Image& shot, const std::filesystem::path& reference) {
  const toolkit::Image want = load_png(reference);
  ASSERT_EQ(shot.width, want.width) << reference;
  ASSERT_EQ(shot.height, want.height) << reference;
  const auto difference = screenshot_difference(want, shot, 48);
  const double pixels = double(want.width) * want.height;
  EXPECT_LT(difference.mean, 2.0);
  EXPECT_LT(difference.off, pixels / 100);
}

inline void keep_screenshot(const toolkit::Image& shot, const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) out.write(reinterpret_cast<const char*>(&shot.rgba[i]), 3);
  std::cerr << "screenshot kept at " << path << "\n";
}

}  // namespace tolvarine::client::toolkit
