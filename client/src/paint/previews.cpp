// What a two-point mark will look like while its tool is dragged.
#include <algorithm>
#include <cmath>

#include "paint/layers.hpp"
#include "paint/strokes.hpp"

namespace tolvarine::client::paint {
namespace {

// Both ends of a drag on the screen, when both lie on this page.
std::optional<std::pair<base::Point, base::Point>> drag_on_page(const PaintPass& pass, const ToolDrag& drag) {
  if (!drag.start || !drag.current) return std::nullopt;
  const auto page = pass.input.page_index;
  if (drag.start->first != page || drag.current->first != page) return std::nullopt;
  return std::pair{pass.screen(drag.start->second), pass.screen(drag.current->second)};
}

}  // namespace

void paint_tool_previews(PaintPass& pass) {
  const auto& paint = pass.app.paint;
  const auto& config = pass.app.history.config;
  const float z = pass.zoom();
  if (auto ends = drag_on_page(pass, paint.barre_drag))
    dashed_line(pass, ends->first, ends->second, config.last_barre_thickness * z, paint_color(config.last_barre_color));
  if (auto ends = drag_on_page(pass, paint.ligado_drag)) {
    const auto [s, c] = *ends;
    const float length = std::hypot(c.x - s.x, c.y - s.y);
    const float h = std::clamp(0.22f * length / z, 8.0f, 60.0f) * z;
    bow_with_text(pass, s, c, s.y < c.y ? h : -h, config.last_ligado_thickness * z,
                  paint_color(config.last_ligado_color), config.last_ligado_articulation,
                  config.last_ligado_text_size * z, TextPlacing::Ink);
  }
}

}  // namespace tolvarine::client::paint
