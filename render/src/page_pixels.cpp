// Drawing a page into RGBA pixels.
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <bit>
#include <cstring>
#include <new>
#include <string>

#include "library.hpp"
#include "rgb_pixels.hpp"
#include "tolvarine/render/document.hpp"
#include "work_bound.hpp"

namespace tolvarine::render {

namespace detail {

namespace {

#if defined(__x86_64__)
// Sixteen pixels a step: their 48 bytes read as three vectors before the
// four vectors of RGBA are written, each group of four pixels shuffled into
// place with its alpha set. Returns the pixels left at the start.
__attribute__((target("ssse3"))) std::size_t spread_sixteen_at_a_time(std::uint8_t* data, std::size_t count) {
  const __m128i place = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t i = count;
  for (; i >= 16; i -= 16) {
    std::uint8_t* in = data + (i - 16) * 3;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    const __m128i p0 = _mm_or_si128(_mm_shuffle_epi8(a, place), opaque);
    const __m128i p1 = _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), place), opaque);
    const __m128i p2 = _mm_or_si128(_mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), place), opaque);
    const __m128i p3 = _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(c, 4), place), opaque);
    auto* out = reinterpret_cast<__m128i*>(data + (i - 16) * 4);
    _mm_storeu_si128(out, p0);
    _mm_storeu_si128(out + 1, p1);
    _mm_storeu_si128(out + 2, p2);
    _mm_storeu_si128(out + 3, p3);
  }
  return i;
}

bool shuffles_bytes() {
  static const bool ssse3 = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return ssse3;
}
#endif

}  // namespace

// From the end backwards, so that no sample is written over before it is
// read: sixteen pixels a step where the processor shuffles bytes, then four
// pixels a step, their twelve bytes read as three words before the four
// words are written.
void spread_to_rgba(std::uint8_t* data, std::size_t count) {
  std::size_t i = count;
#if defined(__x86_64__)
  if (shuffles_bytes()) i = spread_sixteen_at_a_time(data, count);
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; i >= 4; i -= 4) {
      std::uint32_t in[3], out[4];
      std::memcpy(in, data + (i - 4) * 3, sizeof in);
      out[0] = in[0] | 0xFF000000u;
      out[1] = (in[0] >> 24) | (in[1] << 8) | 0xFF000000u;
      out[2] = (in[1] >> 16) | (in[2] << 16) | 0xFF000000u;
      out[3] = (in[2] >> 8) | 0xFF000000u;
      std::memcpy(data + (i - 4) * 4, out, sizeof out);
    }
  }
  for (; i > 0; --i) {
    const std::uint8_t r = data[(i - 1) * 3], g = data[(i - 1) * 3 + 1], b = data[(i - 1) * 3 + 2];
    std::uint8_t* px = data + (i - 1) * 4;
    px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
  }
}

}  // namespace detail

using detail::caught_error;

namespace {

std::string too_complex(detail::BoundReached reached, const RenderBudget& budget) {
  std::string why;
  switch (reached) {
    case detail::BoundReached::time: why = "it takes longer than " + std::to_string(budget.time.count()) + " ms"; break;
    case detail::BoundReached::operations:
      why = "it holds more than " + std::to_string(budget.operations) + " drawing operations";
      break;
    case detail::BoundReached::edge_rows:
    case detail::BoundReached::none: why = "its paths and clipping areas are too large to draw"; break;
  }
  return "the page is too complex to draw: " + why;
}

// Draws the part `part` of page `index` of `doc`, the page drawn at width x
// height pixels, into `data` (the part's pixels: RGB in its first three
// quarters, opaque white under the page), within `budget`; `reached` tells
// what stopped it. An opaque page needs no alpha, and the library draws three
// samples a pixel much faster than four. The part is the picture moved by
// whole pixels, so its pixels are those of the whole picture.
Result<void, Error> draw_page(fz_context* ctx, fz_document* doc, int index, std::uint32_t width, std::uint32_t height,
                              PicturePart part, const RenderBudget& budget, unsigned char* data,
                              detail::BoundReached& reached) {
  fz_page* page = nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* draw = nullptr;
  fz_device* bounded = nullptr;
  fz_cookie cookie{};
  fz_var(page);
  fz_var(pixmap);
  fz_var(draw);
  fz_var(bounded);
  fz_try(ctx) {
    page = fz_load_page(ctx, doc, index);
    const fz_rect box = fz_bound_page(ctx, page);
    const float page_width = box.x1 - box.x0, page_height = box.y1 - box.y0;
    if (!(page_width > 0) || !(page_height > 0)) fz_throw(ctx, FZ_ERROR_GENERIC, "the page has no area");
    const float sx = static_cast<float>(width) / page_width, sy = static_cast<float>(height) / page_height;
    const fz_matrix ctm = fz_concat(fz_concat(fz_translate(-box.x0, -box.y0), fz_scale(sx, sy)),
                                    fz_translate(-static_cast<float>(part.x), -static_cast<float>(part.y)));
    pixmap = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), static_cast<int>(part.width),
                                     static_cast<int>(part.height), nullptr, 0, static_cast<int>(part.width) * 3, data);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    draw = fz_new_draw_device(ctx, fz_identity, pixmap);
    bounded = detail::new_bounded_device(ctx, draw, &cookie, budget, static_cast<float>(part.height));
    // The contents, then the annotations and the form fields over them.
    fz_run_page(ctx, page, bounded, ctm, &cookie);
    reached = detail::bound_reached(bounded);
    fz_close_device(ctx, bounded);
    fz_close_device(ctx, draw);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, bounded);
    fz_drop_device(ctx, draw);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::page)); }
  return {};
}

}  // namespace

Result<RgbaImage, Error> Document::render_page(int index, std::uint32_t width, std::uint32_t height,
                                               const RenderBudget& budget) const {
  RgbaImage image{width, height, {}};
  auto drawn = render_page_into(index, width, height, image.pixels, budget);
  if (!drawn) return unexpected(std::move(drawn.error()));
  return image;
}

Result<RgbaImage, Error> Document::render_page(int index, std::uint32_t width, std::uint32_t height,
                                               PageBuffers& buffers, const RenderBudget& budget) const {
  RgbaImage image{width, height, {}};
  try {
    image.pixels = buffers.take(std::size_t{width} * height * 4);
  } catch (const std::bad_alloc&) {
    return unexpected(Error{ErrorKind::unspecified, "there is not enough memory for a page picture of " +
                                                        std::to_string(width) + " x " + std::to_string(height) +
                                                        " pixels"});
  }
  if (auto drawn = render_page_into(index, width, height, image.pixels, budget); !drawn) {
    buffers.give(std::move(image.pixels));
    return unexpected(std::move(drawn.error()));
  }
  return image;
}

Result<void, Error> Document::render_page_into(int index, std::uint32_t width, std::uint32_t height,
                                               std::vector<std::uint8_t>& pixels, const RenderBudget& budget) const {
  return render_page_part_into(index, width, height, {0, 0, width, height}, pixels, budget);
}

Result<void, Error> Document::render_page_part_into(int index, std::uint32_t width, std::uint32_t height,
                                                    PicturePart part, std::vector<std::uint8_t>& pixels,
                                                    const RenderBudget& budget) const {
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  // The library's pixmaps hold at most 2^31 bytes a row and count rows in int.
  if (width == 0 || height == 0 || width > 65535 || height > 65535)
    return unexpected(Error{ErrorKind::unspecified, "a page picture of " + std::to_string(width) + " x " +
                                                        std::to_string(height) + " pixels cannot be made"});
  if (part.width == 0 || part.height == 0 || part.x >= width || part.y >= height || part.width > width - part.x ||
      part.height > height - part.y)
    return unexpected(Error{ErrorKind::unspecified, "the part of " + std::to_string(part.width) + " x " +
                                                        std::to_string(part.height) + " pixels at " +
                                                        std::to_string(part.x) + ", " + std::to_string(part.y) +
                                                        " is not inside the page picture"});
  // The page is drawn straight into the picture handed back, then spread to
  // four samples a pixel where it lies.
  const std::size_t count = static_cast<std::size_t>(part.width) * part.height;
  try {
    pixels.resize(count * 4);
  } catch (const std::bad_alloc&) {
    return unexpected(Error{ErrorKind::unspecified, "there is not enough memory for a page picture of " +
                                                        std::to_string(part.width) + " x " +
                                                        std::to_string(part.height) + " pixels"});
  }
  detail::BoundReached reached = detail::BoundReached::none;
  auto drawn = draw_page(document_->context->ctx, document_->doc, index, width, height, part, budget, pixels.data(),
                         reached);
  if (!drawn) return unexpected(std::move(drawn.error()));
  if (reached != detail::BoundReached::none) return unexpected(Error{ErrorKind::page, too_complex(reached, budget)});
  detail::spread_to_rgba(pixels.data(), count);
  return {};
}

}  // namespace tolvarine::render
