/*
 * Turns the notes of a bar, given as page fractions, into dots in page coordinates, sized by the
 * bar's height.
 */
#include "tolvarine/core/markup/geometry/note_dots.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

std::vector<NoteDot> bar_note_dots(const std::vector<base::Point>& notes, float top, float bottom, base::Rect page) {
  const float s = (bottom - top) * 0.25f * page.height();
  std::vector<NoteDot> dots;
  dots.reserve(notes.size());
  for (auto n : notes) {
    const float x = n.x * page.width() + page.left;
    const float y = n.y * page.height() + page.top;
    const bool near = std::any_of(dots.begin(), dots.end(),
                                  [&](const NoteDot& d) { return std::hypot(d.x - x, d.y - y) < 0.5f * s; });
    // The first of several close notes wins, so input order decides which dot stays.
    if (!near) dots.push_back({x, y, 0.6f * s});
  }
  return dots;
}

}  // namespace tolvarine::core
