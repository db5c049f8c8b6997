// Drawing a page into RGBA pixels.
#include <new>
#include <string>

#include "library.hpp"
#include "tolvarine/render/document.hpp"
#include "work_bound.hpp"

namespace tolvarine::render {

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

// Draws page `index` of `doc` into `data` (width x height RGBA pixels, opaque
// white), within `budget`; `reached` tells what stopped it.
Result<void, Error> draw_page(fz_context* ctx, fz_document* doc, int index, std::uint32_t width, std::uint32_t height,
                              const RenderBudget& budget, unsigned char* data, detail::BoundReached& reached) {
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
    const fz_matrix ctm = fz_concat(fz_translate(-box.x0, -box.y0), fz_scale(sx, sy));
    pixmap = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), static_cast<int>(width), static_cast<int>(height),
                                     nullptr, 1, static_cast<int>(width) * 4, data);
    draw = fz_new_draw_device(ctx, fz_identity, pixmap);
    bounded = detail::new_bounded_device(ctx, draw, &cookie, budget, static_cast<float>(height));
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
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  // The library's pixmaps hold at most 2^31 bytes a row and count rows in int.
  if (width == 0 || height == 0 || width > 65535 || height > 65535)
    return unexpected(Error{ErrorKind::unspecified, "a page picture of " + std::to_string(width) + " x " +
                                                        std::to_string(height) + " pixels cannot be made"});
  // The page is drawn straight into the picture handed back, which starts as
  // opaque white: over it every alpha stays 255, so the library's
  // premultiplied samples are the plain colours.
  RgbaImage image{width, height, {}};
  try {
    image.pixels.assign(static_cast<std::size_t>(width) * 4 * height, 255);
  } catch (const std::bad_alloc&) {
    return unexpected(Error{ErrorKind::unspecified, "there is not enough memory for a page picture of " +
                                                        std::to_string(width) + " x " + std::to_string(height) +
                                                        " pixels"});
  }
  detail::BoundReached reached = detail::BoundReached::none;
  auto drawn = draw_page(document_->context->ctx, document_->doc, index, width, height, budget, image.pixels.data(),
                         reached);
  if (!drawn) return unexpected(std::move(drawn.error()));
  if (reached != detail::BoundReached::none) return unexpected(Error{ErrorKind::page, too_complex(reached, budget)});
  return image;
}

}  // namespace tolvarine::render
