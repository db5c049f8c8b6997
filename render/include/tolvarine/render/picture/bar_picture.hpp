#pragma once
// A small picture of one bar as printed, for a report on how the bar was
// read: the page drawn just large enough, the bar cut out with a margin
// (4 % of its width across, 60 % of its staff's height up and down, within
// the page), as a PNG of at most 200 KiB. Every failure gives no picture.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/render/image.hpp"

namespace tolvarine::render {

struct BarPictureRequest {
  std::span<const std::uint8_t> pdf;
  std::uint32_t page_index = 0;
  // The bar's box, page-normalised (0 at the left and top edges).
  float x0 = 0, x1 = 0, staff_top = 0, staff_bottom = 0;
};

inline constexpr std::size_t kBarPictureMaxBytes = 204'800;

// The PNG bytes, or none: with SKIP_PDFIUM set, a page that does not exist
// or does not draw, or a picture that stays too large below 64 pixels wide.
std::optional<std::vector<std::uint8_t>> render_bar_picture(const BarPictureRequest& request);

// The picture as a PNG of at most `max_bytes`: encoded again at three
// quarters of its size while it is larger, none once it is larger and under
// 64 pixels wide.
std::optional<std::vector<std::uint8_t>> png_within(RgbaImage image, std::size_t max_bytes);

// The picture at a new size by a triangle (bilinear) filter.
RgbaImage resize_bilinear(const RgbaImage& image, std::uint32_t width, std::uint32_t height);

}  // namespace tolvarine::render
