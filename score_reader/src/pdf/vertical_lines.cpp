/*
 * Adds stems to staff items that lack them, and finds the vertical lines that form the hooks of a
 * bracket. Both work in coordinates where y grows downwards and scale their distances by s.
 */
#include "pdf/vertical_lines.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

std::pair<std::vector<StaffItem>, std::vector<StemLine>> add_missing_stems(std::span<const StaffItem> items,
                                                                           std::span<const StemLine> lines, float s) {
  std::vector<StaffItem> out;
  std::vector<StemLine> stems(lines.begin(), lines.end());
  for (const StaffItem& item : items) {
    if (item.kind >= 2) {
      out.push_back(item);
      continue;
    }
    const bool up = item.kind == 1;
    // With s = 10, an item of kind 1 at x 100, y 200 and width 12 gets a stem at x 111.5 from y
    // 165 to 200.
    const float x = up ? item.x + item.w - 0.05f * s : item.x + 0.05f * s;
    const float far = up ? item.y - 3.5f * s : item.y + 3.5f * s;
    stems.push_back({x, std::min(far, item.y), std::max(far, item.y)});
    StaffItem with_stem = item;
    // Kind 2 marks the stem as present, so a second call would leave the item alone.
    with_stem.kind = 2;
    out.push_back(with_stem);
    if (item.flags != 0) {
      StaffItem anchor;
      anchor.x = x;
      anchor.y = far;
      anchor.f3 = item.f3;
      anchor.kind = 4;
      // The item's copy has lost its old kind, so the anchor at the stem's far end carries it, 1
      // for up.
      anchor.extra = item.kind;
      anchor.flags = item.flags;
      out.push_back(anchor);
    }
  }
  return {std::move(out), std::move(stems)};
}

namespace {
float bracket_y_at(const BracketLine& b, float x) {
  // A nearly vertical bracket would divide by almost zero, so its middle height is used.
  if (std::fabs(b.x1 - b.x0) < 0.001f) return (b.y0 + b.y1) / 2;
  return b.y0 + (x - b.x0) * (b.y1 - b.y0) / (b.x1 - b.x0);
}
}  // namespace

// One end must lie within s of the bracket and the other beyond it, on the side that below
// selects.
bool is_hook_of(const BracketLine& b, float s, bool below, float x, float top, float bottom) {
  if (x < std::min(b.x0, b.x1) - 0.5f || x > std::max(b.x0, b.x1) + 0.5f) return false;
  if (bottom - top < 1.5f * s) return false;
  const float yb = bracket_y_at(b, x);
  return below ? (std::fabs(bottom - yb) < s && top < yb) : (std::fabs(top - yb) < s && bottom > yb);
}

std::vector<float> hook_ends(std::span<const VerticalLine> lines, std::array<float, 2> size, const BracketLine& bracket,
                             float s, bool below) {
  std::vector<float> out;
  for (const auto& l : lines) {
    const float x = l.x * size[0];
    const float top = std::min(l.y_from, l.y_to) * size[1], bottom = std::max(l.y_from, l.y_to) * size[1];
    // Returns the end away from the bracket.
    if (is_hook_of(bracket, s, below, x, top, bottom)) out.push_back(below ? top : bottom);
  }
  return out;
}

}  // namespace tolvarine::score_reader
