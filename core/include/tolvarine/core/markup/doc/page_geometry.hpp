#pragma once
// Page geometry of the cropped, rotated page: aspect ratio, texture corners,
// the ink box of a rendered page, spreads and page stepping.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// Width over height of the cropped page as displayed; 1 when either is not positive.
float page_aspect_ratio(const DocumentCrop& crop, float page_width, float page_height);
// A displayed point of the cropped page (0..1) in the unrotated page image.
Point crop_rotate_point(const DocumentCrop& crop, Point displayed);
// The displayed corners top-left, top-right, bottom-right, bottom-left in the page image.
std::array<Point, 4> full_page_rect_in_view(const DocumentCrop& crop);
// The crop turned with its page a quarter turn clockwise (right) or
// counter-clockwise (left): the same part of the page stays in it. A rotation
// other than 90, 180 or 270 counts as 0; nothing is clamped.
DocumentCrop rotate_crop_right(const DocumentCrop& crop);
DocumentCrop rotate_crop_left(const DocumentCrop& crop);

// The box of the page's ink in an RGBA image (page fractions), or none.
std::optional<CropRect> page_content_bounds(std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height);
std::vector<std::uint8_t> grey_from_rgba(std::span<const std::uint8_t> rgba, std::size_t pixels);
std::optional<CropRect> scan_content_bounds(std::span<const std::uint8_t> grey, std::size_t width, std::size_t height);

struct Spread {
  std::size_t first = 0;
  std::optional<std::size_t> second;
  friend bool operator==(const Spread&, const Spread&) = default;
};
std::vector<Spread> two_page_spreads(std::size_t page_count, bool first_page_alone);
std::size_t step_page_index(std::size_t current, bool forward, std::size_t page_count, bool two_page,
                            bool first_page_alone);

}  // namespace tolvarine::core
