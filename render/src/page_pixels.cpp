// Drawing a page into RGBA pixels.
#include <cstring>
#include <string>

#include "library.hpp"
#include "tolvarine/render/document.hpp"

namespace tolvarine::render {

using detail::caught_error;

Result<RgbaImage, Error> Document::render_page(int index, std::uint32_t width, std::uint32_t height) const {
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  // The library's pixmaps hold at most 2^31 bytes a row and count rows in int.
  if (width == 0 || height == 0 || width > 65535 || height > 65535)
    return unexpected(Error{ErrorKind::unspecified, "a page picture of " + std::to_string(width) + " x " +
                                                        std::to_string(height) + " pixels cannot be made"});
  fz_context* ctx = document_->context->ctx;
  fz_page* page = nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  fz_var(page);
  fz_var(pixmap);
  fz_var(device);
  fz_try(ctx) {
    page = fz_load_page(ctx, document_->doc, index);
    const fz_rect box = fz_bound_page(ctx, page);
    const float page_width = box.x1 - box.x0, page_height = box.y1 - box.y0;
    if (!(page_width > 0) || !(page_height > 0)) fz_throw(ctx, FZ_ERROR_GENERIC, "the page has no area");
    const float sx = static_cast<float>(width) / page_width, sy = static_cast<float>(height) / page_height;
    const fz_matrix ctm = fz_concat(fz_translate(-box.x0, -box.y0), fz_scale(sx, sy));
    pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), static_cast<int>(width), static_cast<int>(height), nullptr, 1);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);  // opaque white
    device = fz_new_draw_device(ctx, fz_identity, pixmap);
    // The contents, then the annotations and the form fields over them.
    fz_run_page(ctx, page, device, ctm, nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, pixmap);
    return unexpected(caught_error(ctx, ErrorKind::page));
  }
  // Over opaque white every alpha is 255, so the library's premultiplied
  // samples are the plain colours.
  RgbaImage image{width, height, {}};
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  image.pixels.resize(row * height);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  const std::size_t stride = static_cast<std::size_t>(fz_pixmap_stride(ctx, pixmap));
  for (std::uint32_t y = 0; y < height; ++y) std::memcpy(image.pixels.data() + y * row, samples + y * stride, row);
  fz_drop_pixmap(ctx, pixmap);
  return image;
}

}  // namespace tolvarine::render
