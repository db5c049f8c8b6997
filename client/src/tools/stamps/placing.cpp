/*
 * Maps a screen position to page coordinates from 0 to 1, and accepts a click only when it lies
 * inside page_rect.
 */
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/records/tool_state.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::client::tools {

core::Point clamped_page_point(base::Rect full, base::Point screen) {
  const float w = full.width() > 0 ? full.width() : 1, h = full.height() > 0 ? full.height() : 1;
  // std::clamp would hand NaN back unchanged, because comparisons with it are false, so NaN
  // becomes 0 first.
  auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  return {unit((screen.x - full.left) / w), unit((screen.y - full.top) / h)};
}

std::optional<core::Point> page_click(const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  if (!r.clicked || !r.interact_pos || !canvas.page_rect.contains(*r.interact_pos)) return std::nullopt;
  return clamped_page_point(canvas.full_page_rect, *r.interact_pos);
}

}  // namespace tolvarine::client::tools
