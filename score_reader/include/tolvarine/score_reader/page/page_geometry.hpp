#pragma once
// Small page geometry the page's callers share: the box of a note head and
// whether a line runs between two heights.

#include <span>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::score_reader {

using HeadBox = base::Rect;
HeadBox note_head_box(float x, float y, float height, float unit_divisor);
struct LineSpan {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool has_line_between(std::span<const LineSpan> lines, float top, float bottom, float margin);

}  // namespace tolvarine::score_reader
