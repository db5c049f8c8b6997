#include "pdf/path_geometry.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

void sort_by_first_x(std::vector<FracQuad>& quads) {
  base::sort_stable(quads.begin(), quads.end(),
                    [](const FracQuad& a, const FracQuad& b) { return base::total_less(a.p[0].x, b.p[0].x); });
}

void finish_subpath(CurrentPath& path) {
  const std::vector<Pt>& pts = path.run;
  std::size_t count = pts.size();
  if (count >= 2 && pts[count - 1] == pts[0]) --count;
  if (count != 4) {
    path.run.clear();
    return;
  }
  std::array<Pt, 4> q{pts[0], pts[1], pts[2], pts[3]};
  path.run.clear();
  path.quadrilaterals.push_back(q);
  bool axis = true;
  for (int i = 0; i < 4; ++i) {
    Pt a = q[i], b = q[(i + 1) % 4];
    if (!(std::fabs(a.x - b.x) < 0.25f || std::fabs(a.y - b.y) < 0.25f)) axis = false;
  }
  if (axis) {
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (Pt p : q) {
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    path.rectangles.push_back(b);
  }
}

namespace {

// Clips a quadrilateral with two vertical sides to the box's x range; false
// when it is to be dropped.
bool clip_quad(std::array<Pt, 4>& q, const Box& box) {
  std::array<int, 4> order{0, 1, 2, 3};
  base::sort_stable(order.begin(), order.end(), [&](int a, int b) { return base::total_less(q[a].x, q[b].x); });
  const float left = q[order[0]].x, right = q[order[3]].x;
  if (right < box.x0 || left > box.x1) return false;
  if (q[order[1]].x - q[order[0]].x > 0.5f || q[order[3]].x - q[order[2]].x > 0.5f || right - left < 0.5f) return true;
  const float nl = std::max(box.x0, left), nr = std::min(box.x1, right);
  if (nr - nl <= 0) return false;
  // Upper edge: the left and right corners with the larger y; lower: the others.
  int lu = q[order[0]].y >= q[order[1]].y ? order[0] : order[1];
  int ll = lu == order[0] ? order[1] : order[0];
  int ru = q[order[2]].y >= q[order[3]].y ? order[2] : order[3];
  int rl = ru == order[2] ? order[3] : order[2];
  auto y_at = [](Pt a, Pt b, float x) {
    if (std::fabs(b.x - a.x) < 1e-6f) return a.y;
    return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
  };
  const Pt LU = q[lu], LL = q[ll], RU = q[ru], RL = q[rl];
  q[lu] = {nl, y_at(LU, RU, nl)};
  q[ru] = {nr, y_at(LU, RU, nr)};
  q[ll] = {nl, y_at(LL, RL, nl)};
  q[rl] = {nr, y_at(LL, RL, nr)};
  return true;
}

}  // namespace

bool clip_path_to_box(CurrentPath& path, const Box& box) {
  if (path.bbox) {
    const Box& b = *path.bbox;
    if (b.x1 < box.x0 || b.x0 > box.x1 || b.y1 < box.y0 || b.y0 > box.y1) return false;
  }
  std::vector<Box> rects;
  for (const Box& r : path.rectangles) {
    Box c{std::max(r.x0, box.x0), std::max(r.y0, box.y0), std::min(r.x1, box.x1), std::min(r.y1, box.y1)};
    if (c.x1 - c.x0 > 0 && c.y1 - c.y0 > 0) rects.push_back(c);
  }
  path.rectangles = std::move(rects);
  std::vector<std::array<Pt, 4>> quads;
  for (auto q : path.quadrilaterals)
    if (clip_quad(q, box)) quads.push_back(q);
  path.quadrilaterals = std::move(quads);
  std::vector<Segment> segs;
  for (const Segment& s : path.segments) {
    const float dx = std::fabs(s.a.x - s.b.x), dy = std::fabs(s.a.y - s.b.y);
    if (dy < 0.25f) {
      float lo = std::max(std::min(s.a.x, s.b.x), box.x0);
      float hi = std::min(std::max(s.a.x, s.b.x), box.x1);
      if (hi > lo && s.a.y >= box.y0 && s.a.y <= box.y1) segs.push_back({{lo, s.a.y}, {hi, s.b.y}});
    } else if (dx < 0.25f) {
      float lo = std::max(std::min(s.a.y, s.b.y), box.y0);
      float hi = std::min(std::max(s.a.y, s.b.y), box.y1);
      if (hi > lo && s.a.x >= box.x0 && s.a.x <= box.x1) segs.push_back({{s.a.x, lo}, {s.b.x, hi}});
    } else {
      segs.push_back(s);
    }
  }
  path.segments = std::move(segs);
  return true;
}

namespace {

// Four floats the processor compares at once (a comparison gives -1 where
// it holds, else 0).
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// The sum of the four lanes, added by halves within the register.
std::int32_t lane_sum(Int4 v) {
  v += __builtin_shufflevector(v, v, 2, 3, 0, 1);
  v += __builtin_shufflevector(v, v, 1, 0, 3, 2);
  return v[0];
}

// How many of the sixteen row centres are at or above y.
std::size_t rows_at_or_above(const Float4 (&rows)[4], float y) {
  const Float4 at{y, y, y, y};
  return static_cast<std::size_t>(-lane_sum((rows[0] >= at) + (rows[1] >= at) + (rows[2] >= at) + (rows[3] >= at)));
}

// Which of the eight column centres lie left of x, bit j for centre j: the
// two comparisons' signs, gathered in one step each where the processor
// has it.
unsigned centres_left_of(const Float4 (&columns)[2], float x) {
#if defined(__SSE__)
  const Float4 at{x, x, x, x};
  const int low = _mm_movemask_ps(std::bit_cast<__m128>(columns[0] < at));
  const int high = _mm_movemask_ps(std::bit_cast<__m128>(columns[1] < at));
  return static_cast<unsigned>(low | high << 4);
#else
  unsigned bits = 0;
  for (unsigned j = 0; j < 8; ++j) bits |= static_cast<unsigned>(columns[j / 4][j % 4] < x) << j;
  return bits;
#endif
}

}  // namespace

CoveragePrint coverage_print(const CurrentPath& path, const Box& box) {
  CoveragePrint print{0, 0};
  const float cw = (box.x1 - box.x0) / 8, ch = (box.y1 - box.y0) / 16;
  float ys[16];
  for (int i = 0; i < 16; ++i) ys[i] = box.y1 - (i + 0.5f) * ch;
  Float4 row_centres[4];
  std::memcpy(row_centres, ys, sizeof ys);
  float centres[8];
  for (int j = 0; j < 8; ++j) centres[j] = box.x0 + (j + 0.5f) * cw;
  // A cell is set when an odd number of crossings of its row's centre line
  // lie right of its centre: each crossing flips the cells whose centres lie
  // left of it, in any order, so each is applied as the edges meet it. The
  // centres run in order along the row (rising, falling or all equal, each
  // the same sum of the box's edge and a multiple of the width), so those
  // left of a crossing are the first k with them rising and the last k
  // otherwise: the bits of the centres left of it are the cells it flips.
  unsigned cells[16] = {};  // bit j: cell j of the row
  // The centres left of a crossing are counted four at a time as well.
  Float4 column_centres[2];
  std::memcpy(column_centres, centres, sizeof centres);
  const auto flip = [&](unsigned& row, float cx) { row ^= centres_left_of(column_centres, cx); };
  if (ch > 0) {
    // With the centres falling, the rows at or above each point, counted
    // once a point: an edge's rows lie between its two ends' counts, each
    // row counted between them crossing the edge. Counted, not searched:
    // with the centres in order the count is where a search would stop,
    // and four at a time it takes no branches. An end that is not a number
    // has no row at or above it; the crossings of such an edge are not
    // numbers either, left of no centre, and flip nothing.
    for (const std::span<const Pt> sp : path.subpaths) {
      const std::size_t n = sp.size();
      if (n == 0) continue;
      const std::size_t first_rows = rows_at_or_above(row_centres, sp[0].y);
      std::size_t rows_a = first_rows;
      for (std::size_t k = 0; k < n; ++k) {
        const Pt a = sp[k], b = sp[k + 1 < n ? k + 1 : 0];
        const std::size_t rows_b = k + 1 < n ? rows_at_or_above(row_centres, b.y) : first_rows;
        const std::size_t first = std::min(rows_a, rows_b), end = std::max(rows_a, rows_b);
        rows_a = rows_b;
        for (std::size_t i = first; i < end; ++i) flip(cells[i], a.x + (b.x - a.x) * (ys[i] - a.y) / (b.y - a.y));
      }
    }
  } else {
    for (const std::span<const Pt> sp : path.subpaths) {
      const std::size_t n = sp.size();
      for (std::size_t k = 0; k < n; ++k) {
        const Pt a = sp[k], b = sp[k + 1 < n ? k + 1 : 0];
        // A row crosses the edge when lo <= y < hi: the rows from the first
        // below hi to the last at or above lo (every row where a coordinate
        // is not a number).
        std::size_t first = 0, end = 16;
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (!std::isnan(lo) && !std::isnan(hi)) {
          first = static_cast<std::size_t>(std::partition_point(ys, ys + 16, [&](float y) { return y >= hi; }) - ys);
          end = static_cast<std::size_t>(std::partition_point(ys, ys + 16, [&](float y) { return y >= lo; }) - ys);
        }
        for (std::size_t i = first; i < end; ++i) {
          const float y = ys[i];
          if ((y < a.y) != (y < b.y)) flip(cells[i], a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
      }
    }
  }
  for (int i = 0; i < 8; ++i) {
    print[0] |= std::uint64_t{cells[i]} << (i * 8);
    print[1] |= std::uint64_t{cells[i + 8]} << (i * 8);
  }
  return print;
}

bool quad_touches_box(const std::array<Pt, 4>& q, const Box& box) {
  bool tilted = false;
  for (int i = 0; i < 4 && !tilted; ++i) {
    bool alone = true;
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      if (!(q[j] == q[i]) && !(std::fabs(q[j].y - q[i].y) >= 0.01f)) alone = false;
    }
    tilted = alone;
  }
  if (!tilted) return false;
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (Pt p : q) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return box.x0 - 3 < x0 && x0 <= box.x0 + 0.5f && box.x1 - 0.5f <= x1 && x1 < box.x1 + 3 && y0 >= box.y0 - 0.5f &&
         y1 <= box.y1 + 0.5f;
}

void push_axis_lines(PageContext& ctx, const std::vector<Segment>& segments) {
  for (const Segment& s : segments) {
    const float dx = std::fabs(s.a.x - s.b.x), dy = std::fabs(s.a.y - s.b.y);
    if (dx > 0.25f && dy < 0.25f) {
      const float y = (s.a.y + s.b.y) / 2;
      HorizontalLine h{(ctx.top - y) / ctx.height, (std::min(s.a.x, s.b.x) - ctx.left) / ctx.width,
                       (std::max(s.a.x, s.b.x) - ctx.left) / ctx.width};
      ctx.page->horizontal_lines.push_back(h);
    } else if (dx < 0.25f && dy > 0.25f) {
      const float x = (s.a.x + s.b.x) / 2;
      VerticalLine v{(x - ctx.left) / ctx.width, (ctx.top - std::max(s.a.y, s.b.y)) / ctx.height,
                     (ctx.top - std::min(s.a.y, s.b.y)) / ctx.height};
      ctx.page->vertical_lines.push_back(v);
    }
  }
}

std::vector<std::array<Pt, 4>> hatched_beam_quads(const std::vector<Box>& segs, float max_step, StepRule rule,
                                                  std::size_t min_run) {
  std::vector<std::array<Pt, 4>> out;
  const float end_tol = rule == StepRule::Constant ? 0.02f : 0.13f;
  std::size_t c = 0;
  while (c < segs.size()) {
    std::size_t j = c;
    float prev = 0;
    bool has_prev = false;
    while (j + 1 < segs.size()) {
      const Box& s = segs[j];
      const Box& n = segs[j + 1];
      if (!(std::fabs(n.x0 - s.x0) < 0.02f && std::fabs(n.x1 - s.x1) < 0.02f)) break;
      const float d = n.y0 - s.y0;
      if (!(std::fabs(d) >= 0.02f && std::fabs(d) <= max_step)) break;
      if (!(std::fabs((n.y1 - s.y1) - d) <= end_tol)) break;
      if (has_prev) {
        if (rule == StepRule::Constant ? !(std::fabs(d - prev) <= 0.02f) : ((d > 0) != (prev > 0))) break;
      }
      prev = d;
      has_prev = true;
      ++j;
    }
    const std::size_t k = j - c + 1;
    const Box& first = segs[c];
    const Box& last = segs[j];
    // Rows may be drawn downwards: the thickness is a size either way.
    const float thickness = rule == StepRule::Constant ? std::fabs(static_cast<float>(k) * prev)
                                                       : std::fabs(last.y0 - first.y0);
    const float fx = std::fabs(first.x1 - first.x0), fy = std::fabs(first.y1 - first.y0);
    if (fx >= 2 && fx >= fy && k >= min_run && thickness >= 1)
      out.push_back({Pt{first.x0, first.y0}, Pt{first.x1, first.y1}, Pt{last.x1, last.y1}, Pt{last.x0, last.y0}});
    c = j + 1;
  }
  return out;
}

}  // namespace tolvarine::score_reader
