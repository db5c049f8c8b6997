/*
 * Cuts the surroundings of one bar out of a PDF page and returns them as PNG bytes of limited
 * size. The request gives the bar's edges as fractions of the page; margins are added, the whole
 * page is drawn large enough for the crop to reach its wanted width, and the crop is copied out.
 * The PNG is then encoded again from ever smaller copies until it fits. A failed step gives an
 * empty optional, without saying which step it was.
 */
#include "tolvarine/render/picture/bar_picture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "library.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/audition/extent.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace tolvarine::render {
namespace {

// The largest page picture drawn for a crop: beyond it the library is not
// asked at all.
constexpr std::uint64_t kMaxRenderPixels = std::uint64_t{1} << 26;

// Rounded half away from zero into 0..UINT32_MAX; not a number gives 0.
std::uint32_t saturated_u32(double v) {
  if (!(v > 0)) return 0;
  v = std::round(v);
  // The bound is tested before the cast, since casting a double outside the range of the target
  // type is undefined.
  return v >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(v);
}

// Rounded down, for the left and top edges of a crop: 10.7 gives column 10, the pixel that holds
// the edge, where rounding would start at 11.
std::uint32_t truncated_u32(double v) {
  if (!(v > 0)) return 0;
  return v >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(v);
}

// The rectangle must lie inside the page and the page must hold 4 bytes a pixel: nothing is
// checked here, the caller clamps first.
RgbaImage crop(const RgbaImage& page, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
  RgbaImage out{w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
  for (std::uint32_t row = 0; row < h; ++row) {
    const auto* from = page.pixels.data() + ((std::size_t{y} + row) * page.width + x) * 4;
    std::copy(from, from + std::size_t{w} * 4, out.pixels.data() + std::size_t{row} * w * 4);
  }
  return out;
}

}  // namespace

RgbaImage resize_bilinear(const RgbaImage& image, std::uint32_t width, std::uint32_t height) {
  RgbaImage out{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  if (image.width == 0 || image.height == 0) return out;
  // Source pixels per target pixel. The max only avoids a division by zero; with a zero side the
  // loops below do not run.
  const double sx = static_cast<double>(image.width) / std::max(width, 1u);
  const double sy = static_cast<double>(image.height) / std::max(height, 1u);
  const auto at = [&](std::uint32_t x, std::uint32_t y, int c) {
    return static_cast<double>(image.pixels[(std::size_t{y} * image.width + x) * 4 + c]);
  };
  for (std::uint32_t y = 0; y < height; ++y) {
    // Pixel centres are mapped onto pixel centres. Shrinking 4 rows to 3 gives sy = 1.333, so row
    // 0 falls at 0.167 and mixes source rows 0 and 1 by 0.833 and 0.167. The clamp keeps the outer
    // rows inside the picture when enlarging.
    const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, image.height - 1.0);
    const auto y0 = static_cast<std::uint32_t>(fy);
    const std::uint32_t y1 = std::min(y0 + 1, image.height - 1);
    const double ty = fy - y0;
    for (std::uint32_t x = 0; x < width; ++x) {
      const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, image.width - 1.0);
      const auto x0 = static_cast<std::uint32_t>(fx);
      const std::uint32_t x1 = std::min(x0 + 1, image.width - 1);
      const double tx = fx - x0;
      for (int c = 0; c < 4; ++c) {
        const double top = at(x0, y0, c) * (1 - tx) + at(x1, y0, c) * tx;
        const double bottom = at(x0, y1, c) * (1 - tx) + at(x1, y1, c) * tx;
        out.pixels[(std::size_t{y} * width + x) * 4 + c] = static_cast<std::uint8_t>(
            std::clamp(std::round(top * (1 - ty) + bottom * ty), 0.0, 255.0));
      }
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> render_bar_picture(const BarPictureRequest& request) {
  if (detail::pdf_library_skipped()) return std::nullopt;
  RgbaImage page;
  {
    // Declared before the context and the document, so it is destroyed after both; the block ends
    // before the PNG is encoded.
    const auto library = detail::hold_library();
    auto ctx = Context::create();
    if (!ctx) return std::nullopt;
    auto doc = ctx->open_bytes(request.pdf);
    if (!doc || request.page_index >= static_cast<std::uint32_t>(doc->page_count())) return std::nullopt;
    const int index = static_cast<int>(request.page_index);
    auto size = doc->page_size(index);
    if (!size || !(size->width > 0) || !(size->height > 0)) return std::nullopt;
    const float aspect = size->width / size->height;
    const float bw = request.x1 - request.x0, bh = request.staff_bottom - request.staff_top;
    // With x0 = 0.10 and x1 = 0.35 the margin is 0.01, giving 0.09 to 0.36; the page's edge cuts
    // it short.
    const float left = std::max(request.x0 - 0.04f * bw, 0.0f), right = std::min(request.x1 + 0.04f * bw, 1.0f);
    const float top = std::max(request.staff_top - 0.6f * bh, 0.0f);
    const float bottom = std::min(request.staff_bottom + 0.6f * bh, 1.0f);
    const std::uint32_t crop_width = core::audition::verdict_picture_size(left, top, right, bottom, aspect).first;
    // The whole page as wide as the crop needs, at most four times as tall
    // as wide (a taller page is drawn smaller, keeping its proportions).
    const std::uint32_t target = saturated_u32(crop_width / std::max(right - left, 0.001f));
    if (target == 0 || target > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
    // At an aspect of 0.2 and a target of 1000 the height would be 5000, so the page is drawn 800
    // by 4000.
    double width = target, height = target / aspect;
    if (height > 4.0 * target) {
      height = 4.0 * target;
      width = height * aspect;
    }
    const std::uint32_t w = saturated_u32(width), h = saturated_u32(height);
    if (w == 0 || h == 0 || std::uint64_t{w} * h > kMaxRenderPixels) return std::nullopt;
    auto drawn = doc->render_page(index, w, h);
    if (!drawn) return std::nullopt;
    page = std::move(*drawn);
    if (page.width == 0 || page.height == 0 || page.pixels.size() < std::size_t{page.width} * page.height * 4)
      return std::nullopt;
    // At most the last column, which leaves at least one for the clamp of the width below; its
    // bounds would otherwise cross.
    const std::uint32_t x = std::min(truncated_u32(left * double(page.width)), page.width - 1);
    const std::uint32_t y = std::min(truncated_u32(top * double(page.height)), page.height - 1);
    const std::uint32_t cw = std::clamp<std::uint32_t>(saturated_u32((right - left) * double(page.width)), 1,
                                                       page.width - x);
    const std::uint32_t ch = std::clamp<std::uint32_t>(saturated_u32((bottom - top) * double(page.height)), 1,
                                                       page.height - y);
    page = crop(page, x, y, cw, ch);
  }
  return png_within(std::move(page), kBarPictureMaxBytes);
}

std::optional<std::vector<std::uint8_t>> png_within(RgbaImage image, std::size_t max_bytes) {
  auto ctx = Context::create();
  if (!ctx) return std::nullopt;
  for (;;) {
    auto png = ctx->encode_png(image);
    if (!png) return std::nullopt;
    if (png->size() <= max_bytes) return std::move(*png);
    // The width is tested after encoding, so a narrow picture still gets its one try: 100 goes to
    // 75, then 56, and there it ends.
    if (image.width < 64) return std::nullopt;
    image = resize_bilinear(image, 3 * image.width / 4, 3 * image.height / 4);
  }
}

}  // namespace tolvarine::render
