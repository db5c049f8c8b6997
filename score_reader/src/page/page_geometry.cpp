/*
 * Boxes a note head around its centre, and tests whether one line spans a vertical band.
 */
#include "tolvarine/score_reader/page/page_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

HeadBox note_head_box(float x, float y, float height, float unit_divisor) {
  const float half_w = 0.59f * height / unit_divisor;
  return {x - half_w, y - 0.5f * height, x + half_w, y + 0.5f * height};
}

bool has_line_between(std::span<const LineSpan> lines, float top, float bottom, float margin) {
  // For a band from 100 to 140 and margin 5, one line alone must overlap at least 28 and stay
  // within 90 to 150.
  for (const auto& l : lines)
    if (std::min(bottom, l.y1) - std::max(top, l.y0) >= 0.7f * (bottom - top) && l.y0 >= top - 2 * margin &&
        l.y1 <= bottom + 2 * margin)
      return true;
  return false;
}

}  // namespace tolvarine::score_reader
