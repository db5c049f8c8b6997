#include "tolvarine/client/tools/stamps/placing.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::client::tools {

core::Point clamped_page_point(base::Rect full, base::Point screen) {
  const float w = full.width() > 0 ? full.width() : 1, h = full.height() > 0 ? full.height() : 1;
  auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  return {unit((screen.x - full.left) / w), unit((screen.y - full.top) / h)};
}

}  // namespace tolvarine::client::tools
