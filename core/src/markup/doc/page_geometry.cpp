/*
 * Holds the page arithmetic for crops, rotation, content detection and page turning, all as
 * functions without shared state. Crop edges are fractions of the page as it appears after
 * rotation, and the rotation functions rewrite edges and angle together to keep that true. Content
 * detection turns RGBA into grey, then looks for dark runs and answers their bounds as fractions.
 * Page stepping builds on the same grouping into spreads that two_page_spreads produces.
 */
#include "tolvarine/core/markup/doc/page_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

// A quarter turn swaps the sides before the crop is applied. A 600 by 800 page turned by 90
// degrees and cropped to its left half is 400 by 600, which gives about 0.67.
float page_aspect_ratio(const DocumentCrop& crop, float page_width, float page_height) {
  const bool turned = crop.rotation_degrees == 90 || crop.rotation_degrees == 270;
  const float W = turned ? page_height : page_width;
  const float H = turned ? page_width : page_height;
  const float w = (crop.right - crop.left) * W;
  const float h = (crop.bottom - crop.top) * H;
  // Written as a negated test so that NaN sizes also end up at 1, along with empty and reversed
  // crops.
  if (!(w > 0) || !(h > 0)) return 1.0f;
  return w / h;
}

// First places p inside the crop, then undoes the turn, so the result is a fraction of the
// unturned page. An angle other than 90, 180 or 270 counts as no turn.
Point crop_rotate_point(const DocumentCrop& c, Point p) {
  const float d = c.left + p.x * (c.right - c.left);
  const float e = c.top + p.y * (c.bottom - c.top);
  switch (c.rotation_degrees) {
    case 90: return {e, 1.0f - d};
    case 180: return {1.0f - d, 1.0f - e};
    case 270: return {1.0f - e, d};
    default: return {d, e};
  }
}

// The order of the corners is fixed, but the turn changes where they land. An uncropped page at 90
// degrees gives (0, 1), (0, 0), (1, 0), (1, 1).
std::array<Point, 4> full_page_rect_in_view(const DocumentCrop& crop) {
  return {crop_rotate_point(crop, {0, 0}), crop_rotate_point(crop, {1, 0}), crop_rotate_point(crop, {1, 1}),
          crop_rotate_point(crop, {0, 1})};
}

// std::fmin and std::fmax: a NaN edge gives way to the other one.
DocumentCrop rotate_crop_right(const DocumentCrop& c) {
  const std::uint16_t turn = c.rotation_degrees == 90    ? 180
                             : c.rotation_degrees == 180 ? 270
                             : c.rotation_degrees == 270 ? 0
                                                         : 90;
  // Edges 0.1, 0.2, 0.5, 0.6 (left, top, right, bottom) become 0.4, 0.1, 0.8, 0.5. The minimum and
  // maximum also put reversed edges in order.
  return {std::fmin(1 - c.top, 1 - c.bottom), std::fmin(c.left, c.right), std::fmax(1 - c.top, 1 - c.bottom),
          std::fmax(c.left, c.right), turn};
}

// Undoes rotate_crop_right for ordered edges, apart from float rounding.
DocumentCrop rotate_crop_left(const DocumentCrop& c) {
  const std::uint16_t turn = c.rotation_degrees == 90    ? 0
                             : c.rotation_degrees == 180 ? 90
                             : c.rotation_degrees == 270 ? 180
                                                         : 270;
  return {std::fmin(c.top, c.bottom), std::fmin(1 - c.left, 1 - c.right), std::fmax(c.top, c.bottom),
          std::fmax(1 - c.left, 1 - c.right), turn};
}

std::vector<std::uint8_t> grey_from_rgba(std::span<const std::uint8_t> rgba, std::size_t pixels) {
  std::vector<std::uint8_t> grey(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba.data() + 4 * i;
    // The weights add up to 256, so the shift by 8 keeps white at 255. Fully transparent pixels
    // count as white paper; partial alpha is ignored.
    grey[i] = p[3] == 0 ? 255 : static_cast<std::uint8_t>((77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8);
  }
  return grey;
}

std::optional<CropRect> scan_content_bounds(std::span<const std::uint8_t> grey, std::size_t width, std::size_t height) {
  if (width == 0 || height == 0) return std::nullopt;
  // Shorter runs are ignored as specks. A longer side of 2000 needs 5 pixels in a row; below 1200
  // the minimum of 2 applies.
  const std::size_t min_run = std::max<std::size_t>(2, std::max(width, height) / 16 / 25);
  bool any = false;
  std::size_t l = 0, t = 0, r = 0, b = 0;
  auto widen = [&](std::size_t x0, std::size_t y0, std::size_t x1, std::size_t y1) {
    if (!any) {
      l = x0, t = y0, r = x1, b = y1, any = true;
    } else {
      l = std::min(l, x0), t = std::min(t, y0), r = std::max(r, x1), b = std::max(b, y1);
    }
  };
  for (std::size_t y = 0; y < height; ++y) {
    std::size_t run = 0;
    // The extra step at x == width closes a run that touches the right edge. Right and bottom
    // bounds are exclusive, hence x and y + 1.
    for (std::size_t x = 0; x <= width; ++x) {
      if (x < width && grey[y * width + x] < 240) {
        ++run;
        continue;
      }
      if (run >= min_run) widen(x - run, y, x, y + 1);
      run = 0;
    }
  }
  // The second pass finds upright lines one pixel wide, which never form a long enough run within
  // a row.
  for (std::size_t x = 0; x < width; ++x) {
    std::size_t run = 0;
    for (std::size_t y = 0; y <= height; ++y) {
      if (y < height && grey[y * width + x] < 240) {
        ++run;
        continue;
      }
      if (run >= min_run) widen(x, y - run, x + 1, y);
      run = 0;
    }
  }
  if (!any) return std::nullopt;
  const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
  return CropRect{static_cast<float>(l) / fw, static_cast<float>(t) / fh, static_cast<float>(r) / fw,
                  static_cast<float>(b) / fh};
}

std::optional<CropRect> page_content_bounds(std::span<const std::uint8_t> rgba, std::size_t width, std::size_t height) {
  // Sizes whose byte count overflows cannot be held by the buffer either.
  if (height != 0 && width > SIZE_MAX / 4 / height) return std::nullopt;
  const std::size_t pixels = width * height;
  // grey_from_rgba reads four bytes per pixel without checking, so a short buffer has to be turned
  // away here.
  if (rgba.size() < pixels * 4) return std::nullopt;
  const auto grey = grey_from_rgba(rgba, pixels);
  return scan_content_bounds(grey, width, height);
}

// Five pages give 0-1, 2-3, 4, or with the first page alone 0, 1-2, 3-4.
std::vector<Spread> two_page_spreads(std::size_t page_count, bool first_page_alone) {
  std::vector<Spread> out;
  if (page_count == 0) return out;
  std::size_t i = 0;
  if (first_page_alone) {
    out.push_back({0, std::nullopt});
    i = 1;
  }
  for (; i < page_count; i += 2)
    out.push_back({i, i + 1 < page_count ? std::optional<std::size_t>(i + 1) : std::nullopt});
  return out;
}

std::size_t step_page_index(std::size_t current, bool forward, std::size_t page_count, bool two_page,
                            bool first_page_alone) {
  if (page_count == 0) return current;
  const std::size_t c = std::min(current, page_count - 1);
  if (!two_page) return forward ? std::min(c + 1, page_count - 1) : (c == 0 ? 0 : c - 1);
  const auto spreads = two_page_spreads(page_count, first_page_alone);
  // Must match the grouping in two_page_spreads: with the first page alone, pages 1 and 2 are in
  // spread 1, pages 3 and 4 in spread 2.
  const std::size_t s = first_page_alone ? (c == 0 ? 0 : (c - 1) / 2 + 1) : c / 2;
  const std::size_t t = forward ? std::min(s + 1, spreads.size() - 1) : (s == 0 ? 0 : s - 1);
  // At either end the clamped page itself is returned, not the first page of its spread.
  return t != s ? spreads[t].first : c;
}

}  // namespace tolvarine::core
