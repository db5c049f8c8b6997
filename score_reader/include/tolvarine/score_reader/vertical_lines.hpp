#pragma once
// Services on the page's vertical lines for the staff reader and the scene.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/page_primitives.hpp"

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
};
std::pair<std::vector<StaffItem>, std::vector<StemLine>> add_missing_stems(
    std::span<const StaffItem> items, std::span<const StemLine> lines, float staff_space);

// A bracket line in points from the page's top left, y down.
struct BracketLine {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool is_hook_of(const BracketLine& bracket, float staff_space, bool below, float x, float top, float bottom);
std::vector<float> hook_ends(std::span<const VerticalLine> lines, std::array<float, 2> page_size,
                             const BracketLine& bracket, float staff_space, bool below);

}  // namespace tolvarine::score_reader
