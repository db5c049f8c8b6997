/*
 * Builds a room's join link and draws text as a square QR code, painting dark runs as black
 * rectangles over a white background.
 */
#include "tolvarine/client/rooms/qr_code.hpp"

#include <span>

#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::client::rooms {

std::string room_join_link(std::string_view room_code) {
  return std::string(platform::kUrlScheme) + "://join/" + std::string(room_code);
}

ui::Response qr_code_widget(toolkit::Context& context, std::string_view text, float width) {
  const ui::Response r = ui::add_widget(text, {width, width}, ui::Sense::Hover);
  // The widget has already taken its place in the layout, so skipping the costly encoding here
  // doesn't move its neighbours.
  if (!r.visible || !ui::painter_visible()) return r;
  context.paint({toolkit::RectShape{r.rect, {}, {255, 255, 255, 255}, {}}});
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const auto matrix = core::encode_qr_matrix(bytes);
  // Text that can't be encoded leaves a plain white square.
  if (!matrix || matrix->width == 0) return r;
  constexpr std::size_t kQuiet = 4;
  // The light border of 4 modules on each side is part of the width. A matrix 29 modules wide
  // drawn at 185 gives 185 / (29 + 8) = 5 per module, and the dark area starts 20 in from the
  // edge.
  const float module = width / static_cast<float>(matrix->width + 2 * kQuiet);
  const float left = r.rect.left + module * kQuiet, top = r.rect.top + module * kQuiet;
  for (const core::QrRun& run : core::qr_dark_runs(*matrix)) {
    const float x = left + module * static_cast<float>(run.column);
    const float y = top + module * static_cast<float>(run.row);
    context.paint({toolkit::RectShape{
        {x, y, x + module * static_cast<float>(run.length), y + module * static_cast<float>(run.height)},
        {},
        {0, 0, 0, 255},
        {}}});
  }
  return r;
}

}  // namespace tolvarine::client::rooms
