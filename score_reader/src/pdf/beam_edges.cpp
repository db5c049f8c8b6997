/*
 * Cuts each quad at x by interpolating between its left and right sides, then folds the cuts that
 * meet the stem's free end into the single edge reaching farthest inward.
 */
#include "pdf/beam_edges.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

std::optional<float> beam_inner_edge(std::span<const FracQuad> quads, const StemCluster& stem, float x, float f,
                                     bool up, float sp) {
  std::optional<float> edge;
  for (const FracQuad& q : quads) {
    std::array<FracPoint, 4> p = q.p;
    // Corners may come in any order; sorted by x, the first two form the left side.
    base::sort_stable(p.begin(), p.end(),
                      [](const FracPoint& a, const FracPoint& b) { return base::total_less(a.x, b.x); });
    const float lx = (p[0].x + p[1].x) / 2, rx = (p[2].x + p[3].x) / 2;
    if (!(lx <= x && x <= rx)) continue;
    // A quad of almost no width would divide by nearly zero, so its middle is used.
    const float t = std::fabs(rx - lx) < 0.000001f ? 0.5f : (x - lx) / (rx - lx);
    const float lt = std::min(p[0].y, p[1].y), lb = std::max(p[0].y, p[1].y);
    const float rt = std::min(p[2].y, p[3].y), rb = std::max(p[2].y, p[3].y);
    const float top = lt + t * (rt - lt), bottom = lb + t * (rb - lb);
    // With up, f = 0.5 and sp = 0.01, top may be at most 0.53 and bottom at least 0.498.
    const bool at_end = up ? top <= f + 3 * sp && bottom >= f - 0.2f * sp
                           : bottom >= f - 3 * sp && top <= f + 0.2f * sp;
    if (!at_end || !(bottom > stem.y_top - 0.2f * sp && top < stem.y_bottom + 0.2f * sp)) continue;
    if (up) edge = edge ? std::max(*edge, bottom) : bottom;
    else edge = edge ? std::min(*edge, top) : top;
  }
  return edge;
}

}  // namespace tolvarine::score_reader
