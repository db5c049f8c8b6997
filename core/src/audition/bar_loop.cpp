#include "tolvarine/core/audition/bar_loop.hpp"

namespace tolvarine::core::audition {

namespace {
constexpr float kVerticalReach = 0.01f;
}

std::optional<LoopRange> audition_bar_at(float x, float y, std::span<const AuditionBar> bars) {
  for (const AuditionBar& bar : bars) {
    if (!bar.loop_range) continue;
    if (bar.x0 <= x && x < bar.x1 && bar.y0 - kVerticalReach <= y && y < bar.y1 + kVerticalReach) return bar.loop_range;
  }
  return std::nullopt;
}

AuditionLoop toggle_audition_loop(const AuditionLoop& loop, LoopRange range) {
  if (loop.on && loop.range == range) return {false, loop.range};
  return {true, range};
}

}  // namespace tolvarine::core::audition
