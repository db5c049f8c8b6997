#pragma once
// Marks measured by their ink: the box a mark's pixels fill in a picture, and
// a stamp exported onto a blank page and drawn back by the PDF renderer, so a
// test can hold what the screen shows against what the exported PDF draws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tl/expected.hpp>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::client::test {

// The box of the pixels inside `r` for which `near` holds, or none.
template <class Near>
std::optional<base::Rect> ink_box(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height, base::Rect r,
                                  Near near) {
  std::optional<base::Rect> box;
  const auto x0 = static_cast<std::uint32_t>(std::max(r.left, 0.0f));
  const auto y0 = static_cast<std::uint32_t>(std::max(r.top, 0.0f));
  const auto x1 = std::min(static_cast<std::uint32_t>(std::max(r.right, 0.0f)), width);
  const auto y1 = std::min(static_cast<std::uint32_t>(std::max(r.bottom, 0.0f)), height);
  for (std::uint32_t y = y0; y < y1; ++y)
    for (std::uint32_t x = x0; x < x1; ++x) {
      if (!near(rgba + (std::size_t{y} * width + x) * 4)) continue;
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      box = box ? base::Rect{std::min(box->left, fx), std::min(box->top, fy), std::max(box->right, fx + 1),
                             std::max(box->bottom, fy + 1)}
                : base::Rect{fx, fy, fx + 1, fy + 1};
    }
  return box;
}

// The stamp exported onto a white page of `width` by `height` points and
// drawn back at one pixel a point.
inline tl::expected<render::RgbaImage, std::string> exported_stamp_picture(const core::NotationStampData& stamp,
                                                                           std::uint32_t width, std::uint32_t height) {
  auto blank = render::write_blank_pdf({1, static_cast<float>(width), static_cast<float>(height), {255, 255, 255}});
  if (!blank) return tl::unexpected(render::blank_pdf_error_text(blank.error()));
  core::SidecarState marks;
  marks.notation_stamps[stamp.id] = stamp;
  auto exported = exports::export_annotated_pdf(*blank, marks, {}, 1.0f, exports::program_export_fonts());
  if (!exported) return tl::unexpected("export: " + exported.error());
  auto context = render::Context::create();
  if (!context) return tl::unexpected(std::string("renderer: ") + context.error().message);
  auto doc = context->open_bytes(*exported);
  if (!doc) return tl::unexpected("open: " + doc.error().message);
  auto drawn = doc->render_page(0, width, height);
  if (!drawn) return tl::unexpected("draw: " + drawn.error().message);
  return std::move(*drawn);
}

}  // namespace tolvarine::client::test
