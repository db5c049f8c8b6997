#pragma once
// The dots that show the notes of a bar on the page.

#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

struct NoteDot {
  float x = 0, y = 0, radius = 0;
  friend bool operator==(const NoteDot&, const NoteDot&) = default;
};
// Dots in screen points for the notes of a bar (page-normalised points) whose
// box spans `top` to `bottom` (normalised y), on the page's screen rectangle:
// radius 0.6 s, a note nearer than 0.5 s to an earlier dot left out, s being
// a quarter of the box height on screen.
std::vector<NoteDot> bar_note_dots(const std::vector<base::Point>& notes, float top, float bottom, base::Rect page);

}  // namespace tolvarine::core
