#pragma once
// Services on the page's vertical lines for the staff reader and the scene.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// A staff-reader item: kind 0 a note without a stem (stem down on the
// left), 1 one without a stem (stem up on the right), 2 one with a stem,
// 4 a flag anchor.
struct StaffItem {
  float x = 0, w = 0, y = 0, f3 = 0, f4 = 0;
  std::uint8_t kind = 0, extra = 0, flags = 0;
};
struct StemLine {
  float x = 0, top = 0, bottom = 0;
  friend bool operator==(const StemLine&, const StemLine&) = default;
};
std::pair<std::vector<StaffItem>, std::vector<StemLine>> add_missing_stems(std::span<const StaffItem> items,
                                                                           std::span<const StemLine> lines,
                                                                           float staff_space);

// A bracket line in points from the page's top left, y down.
struct BracketLine {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool is_hook_of(const BracketLine& bracket, float staff_space, bool below, float x, float top, float bottom);
std::vector<float> hook_ends(std::span<const VerticalLine> lines, std::array<float, 2> page_size,
                             const BracketLine& bracket, float staff_space, bool below);

// Whether a tuplet bracket has `hooks` hooks on the side away from the
// reference point; gives (value, distance of the bracket from the reference
// height). `hook_positions` is the scene's search for the distinct hook x
// positions of the bracket on the side of a point (x, y).
template <typename Value, typename HookPositions>
std::optional<std::pair<Value, float>> tuplet_bracket_fits(float ref_x, float ref_y, float staff_space,
                                                           std::size_t hooks, Value value, const BracketLine& bracket,
                                                           std::span<const VerticalLine> lines,
                                                           std::array<float, 2> page_size,
                                                           const HookPositions& hook_positions) {
  const float yb = std::fabs(bracket.x1 - bracket.x0) < 0.001f
                       ? (bracket.y0 + bracket.y1) / 2
                       : bracket.y0 + (ref_x - bracket.x0) * (bracket.y1 - bracket.y0) / (bracket.x1 - bracket.x0);
  const bool below = yb > ref_y;
  const auto ends = hook_ends(lines, page_size, bracket, staff_space, below);
  float nearest = std::numeric_limits<float>::infinity();
  for (float e : ends) {
    if (below ? !(e > ref_y) : !(e < ref_y)) return std::nullopt;
    nearest = std::min(nearest, std::fabs(e - ref_y));
  }
  if (ends.size() != hooks || !(nearest <= 3 * staff_space)) return std::nullopt;
  if (hook_positions(bracket, ref_x, 2 * yb - ref_y).size() != hooks) return std::nullopt;
  return std::pair<Value, float>{value, std::fabs(yb - ref_y)};
}

}  // namespace tolvarine::score_reader
