// Symbols that SCORE draws in several pieces, joined into single shapes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "pdf/path_geometry.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// A shape in page units with y down. Its print is a grid of 16 rows by 8 columns laid over the
// box, with cell bit row * 8 + col spread over two 64-bit words.
struct WShape {
  Box box;
  CoveragePrint print;
  std::uint32_t parts = 0;
  bool curved = false;
};
struct WQuad {
  std::array<Pt, 4> p;
};
// The field half is half the stroke's width.
struct WSegment {
  Pt a, b;
  float half = 0;
};
using ShapePart = std::variant<WShape, WQuad, WSegment>;

float dist_to_segment(Pt p, Pt a, Pt b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // A segment of no length has no direction to project on, and the division below would fail.
  if (len2 == 0) return std::hypot(p.x - a.x, p.y - a.y);
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Segments are padded by their half width on both axes. An empty list gives an inverted, infinite
// box.
Box union_box(const std::vector<ShapePart>& parts) {
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  auto add = [&](float x, float y) {
    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
  };
  for (const auto& part : parts) {
    if (auto* s = std::get_if<WShape>(&part)) add(s->box.x0, s->box.y0), add(s->box.x1, s->box.y1);
    else if (auto* q = std::get_if<WQuad>(&part))
      for (Pt c : q->p) add(c.x, c.y);
    else if (auto* g = std::get_if<WSegment>(&part))
      for (Pt c : {g->a, g->b}) add(c.x - g->half, c.y - g->half), add(c.x + g->half, c.y + g->half);
  }
  return b;
}

// A point is inside when it lies on the same side of each edge as the corner after that edge, so
// both winding directions work. This needs a convex quadrilateral with its corners in order round
// the outline. Points within tol of an edge count too, which keeps thin quadrilaterals visible.
bool quad_covers(const WQuad& q, Pt p, float tol) {
  bool inside = true;
  for (int k = 0; k < 4; ++k) {
    const Pt a = q.p[k], b = q.p[(k + 1) % 4], c = q.p[(k + 2) % 4];
    auto side = [&](Pt x) { return (b.x - a.x) * (x.y - a.y) - (b.y - a.y) * (x.x - a.x); };
    const float sp = side(p), sc = side(c);
    if (sp != 0 && (sp > 0) != (sc > 0)) inside = false;
  }
  if (inside) return true;
  for (int k = 0; k < 4; ++k)
    if (dist_to_segment(p, q.p[k], q.p[(k + 1) % 4]) <= tol) return true;
  return false;
}

// Draws the parts into a new print by testing the centre of each of the 128 cells over their
// common box; one part covering the centre is enough.
WShape combine_shape_parts(const std::vector<ShapePart>& parts) {
  WShape out;
  out.box = union_box(parts);
  const Box& b = out.box;
  const float cw = (b.x1 - b.x0) / 8, rh = (b.y1 - b.y0) / 16;
  // Half the shorter cell side. In a box 4 by 8 the cells are 0.5 square and tol is 0.25, so a
  // stroke of half width 0.15 is widened to 0.25 and slips less easily between the centres.
  const float tol = 0.5f * std::min(cw, rh);
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 8; ++j) {
      const Pt p{b.x0 + (j + 0.5f) * cw, b.y0 + (i + 0.5f) * rh};
      bool hit = false;
      for (const auto& part : parts) {
        if (auto* s = std::get_if<WShape>(&part)) {
          const Box& sb = s->box;
          if (p.x < sb.x0 || p.x > sb.x1 || p.y < sb.y0 || p.y > sb.y1) continue;
          // A point on the right edge would give column 8, hence the limit of 7; the tiny minimum
          // width avoids dividing by zero.
          const int col = std::min(7, static_cast<int>(8 * (p.x - sb.x0) / std::max(sb.x1 - sb.x0, 0.000001f)));
          const int row = std::min(15, static_cast<int>(16 * (p.y - sb.y0) / std::max(sb.y1 - sb.y0, 0.000001f)));
          const int bit = row * 8 + col;
          hit = (s->print[bit / 64] >> (bit % 64)) & 1;
        } else if (auto* g = std::get_if<WSegment>(&part)) {
          hit = dist_to_segment(p, g->a, g->b) <= std::max(g->half, tol);
        } else if (auto* q = std::get_if<WQuad>(&part)) {
          hit = quad_covers(*q, p, tol);
        }
        if (hit) break;
      }
      if (hit) {
        const int bit = i * 8 + j;
        out.print[bit / 64] |= std::uint64_t{1} << (bit % 64);
      }
    }
  out.parts = static_cast<std::uint32_t>(parts.size());
  for (const auto& part : parts)
    if (auto* s = std::get_if<WShape>(&part); s && s->curved) out.curved = true;
  return out;
}

}  // namespace

// The stages work on copies in page units, the frame the figures must also be in, and record in
// the used lists what they take. A piece taken by one stage is thus closed to the later ones. The
// page changes only at the end.
void join_score_shapes(PagePrimitives& page, const std::vector<StrokedFigure>& figures) {
  const float W = page.page_size[0], H = page.page_size[1];
  struct VLine {
    float x, top, bottom;
  };
  std::vector<VLine> lines;
  for (const auto& l : page.vertical_lines)
    lines.push_back({l.x * W, std::min(l.y_from, l.y_to) * H, std::max(l.y_from, l.y_to) * H});
  std::vector<WQuad> quads;
  for (const auto& q : page.quads) {
    WQuad w;
    for (int k = 0; k < 4; ++k) w.p[k] = {q.p[k].x * W, q.p[k].y * H};
    quads.push_back(w);
  }
  std::vector<WShape> shapes;
  for (const auto& s : page.shapes)
    shapes.push_back(
        {{s.box.left * W, s.box.top * H, s.box.right * W, s.box.bottom * H}, s.print, s.parts, s.curved != 0});
  // These flags go by position, so the copies must keep the order of the page's own lists.
  std::vector<bool> used_shape(shapes.size()), used_quad(quads.size()), used_line(lines.size());
  std::vector<WShape> made;

  // Stage A: double strokes with two cross pieces.
  std::vector<std::size_t> cand;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float h = lines[i].bottom - lines[i].top;
    if (h >= 3 && h <= 12) cand.push_back(i);
  }
  // Sorting by x is what lets the inner loop stop at the first gap above 2.5.
  base::sort_stable(cand.begin(), cand.end(),
                    [&](std::size_t a, std::size_t b) { return base::total_less(lines[a].x, lines[b].x); });
  for (std::size_t wi = 0; wi < cand.size(); ++wi) {
    const std::size_t w = cand[wi];
    if (used_line[w]) continue;
    for (std::size_t ci = wi + 1; ci < cand.size(); ++ci) {
      const std::size_t c = cand[ci];
      const float gap = lines[c].x - lines[w].x;
      if (gap > 2.5f) break;
      const float hw = lines[w].bottom - lines[w].top, hc = lines[c].bottom - lines[c].top;
      const float otop = std::max(lines[w].top, lines[c].top), obot = std::min(lines[w].bottom, lines[c].bottom);
      // Too small a gap only skips this partner, since those after it stand further right. Heights
      // may differ by a quarter of the taller: 6 and 8 still pair.
      if (gap < 0.8f || used_line[c] || std::fabs(hw - hc) > 0.25f * std::max(hw, hc) ||
          obot - otop < 0.5f * std::min(hw, hc))
        continue;
      // A cross piece must reach both strokes to within 0.6 without being much wider than the
      // pair: for a gap of 1.5, at most 5.1. Its middle must lie within the height the strokes
      // share, give or take 0.5.
      auto crosses = [&](Box b) {
        const float mid = (b.y0 + b.y1) / 2;
        return b.x0 <= lines[w].x + 0.6f && b.x1 >= lines[c].x - 0.6f && b.x1 - b.x0 <= 3 * gap + 0.6f &&
               b.y1 - b.y0 <= 0.5f * std::min(hw, hc) && mid > otop - 0.5f && mid < obot + 0.5f;
      };
      std::vector<std::size_t> S, Q;
      for (std::size_t i = 0; i < shapes.size(); ++i)
        if (!used_shape[i] && shapes[i].parts == 1 && !shapes[i].curved && crosses(shapes[i].box)) S.push_back(i);
      for (std::size_t i = 0; i < quads.size(); ++i) {
        if (used_quad[i]) continue;
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (Pt p : quads[i].p)
          b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x),
          b.y1 = std::max(b.y1, p.y);
        if (crosses(b)) Q.push_back(i);
      }
      std::vector<ShapePart> parts;
      // Exactly two pieces of one kind are needed. With a mixture or another number nothing is
      // taken, and the left stroke tries its next partner.
      if (S.size() == 2 && Q.empty()) {
        for (std::size_t i : S) used_shape[i] = true, parts.push_back(shapes[i]);
      } else if (S.empty() && Q.size() == 2) {
        for (std::size_t i : Q) used_quad[i] = true, parts.push_back(quads[i]);
      } else {
        continue;
      }
      used_line[w] = used_line[c] = true;
      parts.push_back(WSegment{{lines[w].x, lines[w].top}, {lines[w].x, lines[w].bottom}, 0.15f});
      parts.push_back(WSegment{{lines[c].x, lines[c].top}, {lines[c].x, lines[c].bottom}, 0.15f});
      made.push_back(combine_shape_parts(parts));
      break;
    }
  }

  // Stage B: stroked figures with the square shapes touching them.
  struct Group {
    std::vector<ShapePart> parts;
    // Counts the shapes alone, as parts also holds the segments.
    std::int32_t matched = 0;
  };
  std::vector<Group> groups;
  for (const auto& f : figures) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    std::vector<WSegment> segs;
    for (const auto& sp : f.subpaths) {
      for (Pt p : sp) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      for (std::size_t i = 0; i + 1 < sp.size(); ++i) segs.push_back({sp[i], sp[i + 1], f.half_width});
    }
    const float fw = x1 - x0, fh = y1 - y0;
    // Only upright figures pass: at height 9 the width must be 0.9 to 6. A figure without points
    // has an infinite negative height and fails here.
    if (!(fw >= 0.1f * fh && 1.5f * fw <= fh && fh >= 2 && fh <= 16)) continue;
    Group g;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const Box& b = shapes[i].box;
      const float w = b.x1 - b.x0, h = b.y1 - b.y0, m = (b.y0 + b.y1) / 2;
      // Sides may differ by less than 30 percent of the longer one, and the width is judged
      // against the figure: between 0.72 and 3.6 for a height of 9.
      if (shapes[i].parts != 1 || !(std::fabs(w - h) < 0.3f * std::max(w, h)) || !(w > 0.08f * fh && w < 0.4f * fh))
        continue;
      if (!(m > y0 - h && m < y1) || used_shape[i]) continue;
      float best = INFINITY;
      // The distance is taken from the middle of the shape's right edge, so the strokes are
      // expected at its right. A shape 2 wide with a half width of 0.2 may be up to 1.5 away.
      for (const auto& s : segs) best = std::min(best, dist_to_segment({b.x1, m}, s.a, s.b));
      if (!(best < 0.5f * w + f.half_width + 0.3f)) continue;
      used_shape[i] = true;
      g.parts.push_back(shapes[i]);
      ++g.matched;
    }
    // A figure that touches no shape is dropped and leaves the page as it was.
    if (g.matched == 0) continue;
    for (const auto& s : segs) g.parts.push_back(s);
    groups.push_back(std::move(g));
  }
  // Stage C: overlapping figure groups merge.
  std::vector<Group> merged;
  for (auto& g : groups) {
    const Box gb = union_box(g.parts);
    bool joined = false;
    for (auto& m : merged) {
      // Computed anew for each figure, because a merged group grows as others join it.
      const Box mb = union_box(m.parts);
      const float ox = std::min(gb.x1, mb.x1) - std::max(gb.x0, mb.x0);
      const float oy = std::min(gb.y1, mb.y1) - std::max(gb.y0, mb.y0);
      if (ox > 0.5f * std::min(gb.x1 - gb.x0, mb.x1 - mb.x0) && oy > 0.3f * std::min(gb.y1 - gb.y0, mb.y1 - mb.y0)) {
        m.parts.insert(m.parts.end(), g.parts.begin(), g.parts.end());
        m.matched += g.matched;
        joined = true;
        break;
      }
    }
    if (!joined) merged.push_back(std::move(g));
  }
  for (const auto& m : merged) {
    WShape s = combine_shape_parts(m.parts);
    // Replaces the count of raw parts, which would include each segment: three matched shapes give
    // 4, however many strokes the figure has.
    s.parts = static_cast<std::uint32_t>(m.matched + 1);
    made.push_back(s);
  }

  // Stage D: flat rectangles become solid shapes.
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const auto& q = quads[i].p;
    float top = INFINITY, bottom = -INFINITY, left = INFINITY, right = -INFINITY;
    for (Pt p : q)
      top = std::min(top, p.y), bottom = std::max(bottom, p.y), left = std::min(left, p.x),
      right = std::max(right, p.x);
    const float h = bottom - top;
    bool flat = true;
    for (Pt p : q) flat = flat && (std::fabs(p.y - top) < 0.05f || std::fabs(p.y - bottom) < 0.05f);
    // With the ratio test below, a rectangle 2 high must be 3.6 to 6.4 wide.
    if (!flat || used_quad[i] || !(h >= 0.8f && h <= 3)) continue;
    const float ratio = (right - left) / h;
    if (!(ratio >= 1.8f && ratio <= 3.2f)) continue;
    bool blocked = false;
    // A vertical line more than twice as tall as the rectangle and touching it within 0.4 rules it
    // out. Lines already taken by stage A count here as well.
    for (const auto& l : lines)
      blocked = blocked || (l.bottom - l.top > 2 * h && l.x > left - 0.4f && l.x < right + 0.4f &&
                            l.top < bottom + 0.4f && l.bottom > top - 0.4f);
    if (blocked) continue;
    used_quad[i] = true;
    // The rectangle fills its box, so all 128 cells are set.
    made.push_back({{left, top, right, bottom}, {~std::uint64_t{0}, ~std::uint64_t{0}}, 1, false});
  }

  if (made.empty()) return;
  // Moves the unused entries forward in their old order; k never passes i, so nothing unread is
  // overwritten.
  auto keep = [](auto& list, const std::vector<bool>& used) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!used[i]) list[k++] = std::move(list[i]);
    list.resize(k);
  };
  // The lists are thinned before the new shapes are added, while the flags still match them in
  // length.
  keep(page.shapes, used_shape);
  keep(page.quads, used_quad);
  keep(page.vertical_lines, used_line);
  for (const auto& s : made)
    page.shapes.push_back({{s.box.x0 / W, s.box.y0 / H, s.box.x1 / W, s.box.y1 / H},
                           s.print,
                           s.parts,
                           static_cast<std::uint8_t>(s.curved ? 1 : 0)});
}

}  // namespace tolvarine::score_reader
