#pragma once
// Brace marks at a system's left edge: boxes of brace shapes (one outline,
// or two halves drawn one above the other) and the heights of brace glyphs.
// `a` is the x at which the scene looks for braces, `m` a margin it chooses;
// the units are those of the lists the scene passes, y down.

#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// The boxes that end at a: x0 >= a - 0.1 and x1 <= a + 0.005.
std::vector<FracRect> braces_ending_at(const std::vector<FracRect>& boxes, float a);

// One box for every pair of tall boxes near a of which the second starts
// where the first ends, with the same x range and the same height.
std::vector<FracRect> joined_brace_halves(const std::vector<FracRect>& boxes, float a, float m);

// The y of every glyph, in glyph order, whose font name contains "Brace" and
// whose x lies in [a - 0.1, a).
std::vector<float> brace_glyph_heights(const std::vector<TextGlyph>& glyphs, float a);

}  // namespace tolvarine::score_reader
