#pragma once
// Geometric operations on the path under construction and on segment lists.

#include <array>
#include <cmath>
#include <span>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "pdf/interpreter.hpp"

namespace tolvarine::score_reader {

void finish_subpath(CurrentPath& path);

// The box of the points: each side the least or greatest coordinate, a
// coordinate that is not a number passed over; (inf, inf, -inf, -inf) for no
// points. Both coordinates of a point are taken in one step where the
// processor has it: its lesser and greater of two floats keep the second
// where the first is not less (not greater), as std::min and std::max keep
// the first, so the box is the same to the bit.
inline Box points_box(std::span<const Pt> points) {
#if defined(__SSE__)
  static_assert(sizeof(Pt) == 2 * sizeof(float));
  __m128 lo = _mm_set1_ps(INFINITY), hi = _mm_set1_ps(-INFINITY);
  for (const Pt& p : points) {
    // The point's two floats into the low half, in one load.
    const __m128 v = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&p));
    lo = _mm_min_ps(v, lo);
    hi = _mm_max_ps(v, hi);
  }
  alignas(16) float l[4], h[4];
  _mm_store_ps(l, lo);
  _mm_store_ps(h, hi);
  return {l[0], l[1], h[0], h[1]};
#else
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Pt p : points)
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  return b;
#endif
}
bool clip_path_to_box(CurrentPath& path, const Box& box);
CoveragePrint coverage_print(const CurrentPath& path, const Box& box);
bool quad_touches_box(const std::array<Pt, 4>& q, const Box& box);
// Adds the segments that run along an axis to the page's horizontal and
// vertical lines, at the end of each list.
void push_axis_lines(PageContext& ctx, const std::vector<Segment>& segments);
enum class StepRule { Constant, SameSign };
// Sorts quadrilaterals by the x of their first point, stable, total order.
void sort_by_first_x(std::vector<FracQuad>& quads);
std::vector<std::array<Pt, 4>> hatched_beam_quads(const std::vector<Box>& segments, float max_step, StepRule rule,
                                                  std::size_t min_run);

}  // namespace tolvarine::score_reader
