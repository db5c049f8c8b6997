// PNG files read and written with the library.
#include <cstring>
#include <string>

#include "library.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {

using detail::caught_error;

namespace {

// 67,108,864 pixels; a picture of 8192 by 8192 just passes.
constexpr long long kMostPixels = 1LL << 26;

}  // namespace

// Other formats the library could open are refused by their first bytes. The result has 4 bytes a
// pixel whatever colour space the file uses, with an alpha of 255 where the file has none.
Result<RgbaImage, Error> Context::decode_png(std::span<const std::uint8_t> bytes) const {
  fz_context* ctx = handle_->ctx;
  fz_buffer* buffer = nullptr;
  fz_image* image = nullptr;
  fz_pixmap* decoded = nullptr;
  fz_pixmap* rgb = nullptr;
  // All four are set inside fz_try and dropped after it; fz_var keeps their values across the jump
  // an exception makes.
  fz_var(buffer);
  fz_var(image);
  fz_var(decoded);
  fz_var(rgb);
  fz_try(ctx) {
    unsigned char head[8] = {};
    if (bytes.size() >= 8) std::memcpy(head, bytes.data(), 8);
    if (bytes.size() < 8 || fz_recognize_image_format(ctx, head) != FZ_IMAGE_PNG)
      fz_throw(ctx, FZ_ERROR_GENERIC, "not a PNG file");
    buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
    image = fz_new_image_from_buffer(ctx, buffer);
    // Width and height come from the header, so this is decided before memory is taken for the
    // pixels. The product is formed in long long, as two ints could overflow.
    if (static_cast<long long>(image->w) * image->h > kMostPixels || image->w <= 0 || image->h <= 0)
      fz_throw(ctx, FZ_ERROR_GENERIC, "the picture is too large");
    decoded = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
    rgb = fz_convert_pixmap(ctx, decoded, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params, 1);
  }
  // Drops what both outcomes leave behind; the drop functions ignore null, so it does not matter
  // how far the block came. rgb is left out because the copying below still reads it.
  fz_always(ctx) {
    fz_drop_pixmap(ctx, decoded);
    fz_drop_image(ctx, image);
    fz_drop_buffer(ctx, buffer);
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, rgb);
    return unexpected(caught_error(ctx, ErrorKind::format));
  }
  const int w = fz_pixmap_width(ctx, rgb), h = fz_pixmap_height(ctx, rgb), n = fz_pixmap_components(ctx, rgb);
  const bool alpha = fz_pixmap_alpha(ctx, rgb) != 0;
  const std::size_t stride = static_cast<std::size_t>(fz_pixmap_stride(ctx, rgb));
  const unsigned char* samples = fz_pixmap_samples(ctx, rgb);
  RgbaImage out{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), {}};
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* in = samples + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x * n);
      std::uint8_t* px = out.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4;
      px[0] = in[0];
      px[1] = in[1];
      px[2] = in[2];
      // Colours are copied as the library holds them, already multiplied by alpha. encode_png
      // hands them back unchanged, so the two must be changed together.
      px[3] = alpha ? in[3] : 255;
    }
  fz_drop_pixmap(ctx, rgb);
  return out;
}

Result<std::vector<std::uint8_t>, Error> Context::encode_png(const RgbaImage& image) const {
  // The exact length matters, as the copying below trusts it. The refusal of a zero side also ends
  // the shrinking in png_within once a height reaches 0.
  if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return unexpected(Error{ErrorKind::unspecified, "the picture's size does not match its pixels"});
  fz_context* ctx = handle_->ctx;
  fz_pixmap* pixmap = nullptr;
  fz_buffer* png = nullptr;
  fz_var(pixmap);
  fz_var(png);
  fz_try(ctx) {
    // The final 1 asks for an alpha channel, which makes 4 bytes a pixel and lets whole rows be
    // copied.
    pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), static_cast<int>(image.width), static_cast<int>(image.height),
                           nullptr, 1);
    unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    const std::size_t stride = static_cast<std::size_t>(fz_pixmap_stride(ctx, pixmap));
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Row by row, since the pixmap's stride need not equal the packed row of the source.
    for (std::uint32_t y = 0; y < image.height; ++y)
      std::memcpy(samples + y * stride, image.pixels.data() + y * row, row);
    png = fz_new_buffer_from_pixmap_as_png(ctx, pixmap, fz_default_color_params);
  }
  fz_always(ctx) { fz_drop_pixmap(ctx, pixmap); }
  // The PNG buffer comes from the last call in the block, so after an exception there is none to
  // drop.
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::unspecified)); }
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, png, &data);
  // data points into the buffer, so the bytes are copied out before it is dropped.
  std::vector<std::uint8_t> out(data, data + size);
  fz_drop_buffer(ctx, png);
  return out;
}

}  // namespace tolvarine::render
