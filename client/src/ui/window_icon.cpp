/*
 * Decodes image bytes into an RGBA window icon, or returns nothing if they cannot be read or the
 * image is too large.
 */
#include "tolvarine/client/ui/window_icon.hpp"

#include <stb_image.h>

#include <vector>

namespace tolvarine::client::ui {

std::optional<toolkit::NativeOptions::Icon> decode_window_icon(std::span<const std::uint8_t> png) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels)) return std::nullopt;
  // Checked from the header, before the pixels are allocated. At 4 bytes each, 16384 by 8192 is
  // exactly the 512 MiB limit and passes.
  if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 > (512ull << 20))
    return std::nullopt;
  unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return std::nullopt;
  toolkit::NativeOptions::Icon icon{w, h,
                                    std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(pixels);
  return icon;
}

}  // namespace tolvarine::client::ui
