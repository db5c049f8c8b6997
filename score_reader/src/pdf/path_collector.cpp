// Classifies every painted path into the page's lines, shapes, bands,
// quadrilaterals, hooks and wedges.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "pdf/path_geometry.hpp"

namespace tolvarine::score_reader {

namespace {

float ext_x(const Segment& s) { return std::fabs(s.a.x - s.b.x); }
float ext_y(const Segment& s) { return std::fabs(s.a.y - s.b.y); }
float seg_len(const Segment& s) { return std::hypot(s.a.x - s.b.x, s.a.y - s.b.y); }
// The tolerance holds for each axis by itself, so the region is a square. This one excludes the
// limit, near_le includes it.
bool near(Pt a, Pt b, float tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }
bool near_le(Pt a, Pt b, float tol) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

// Gives the height of an outline made of two curves that bulge the same way, one going out and the
// other coming back. The height is that of the path's points, not of the control points.
std::optional<float> crescent_height(const CurrentPath& path, float tol) {
  if (path.curves.size() != 2) return std::nullopt;
  // Straight pieces are allowed only as tiny joins at the tips.
  for (const Segment& s : path.segments)
    if (!(ext_x(s) < tol && ext_y(s) < tol)) return std::nullopt;
  const Curve& c1 = path.curves[0];
  const Curve& c2 = path.curves[1];
  if (!near(c1.p3, c2.p0, tol) || !near(c2.p3, c1.p0, tol)) return std::nullopt;
  const Pt a = c1.p0, e = c1.p3;
  int pos = 0, neg = 0;
  for (Pt p : {c1.p1, c1.p2, c2.p1, c2.p2}) {
    // The sign tells on which side of the chord a control point lies. All four must lie strictly
    // on one side; a lens, with one curve on each side, gives two and two and is refused.
    float s = (e.x - a.x) * (p.y - a.y) - (e.y - a.y) * (p.x - a.x);
    pos += s > 0;
    neg += s < 0;
  }
  if (pos != 4 && neg != 4) return std::nullopt;
  const Box box = points_box(path.subpaths.points());
  if (!(box.y1 >= box.y0)) return std::nullopt;
  return box.y1 - box.y0;
}

// Looks at the ends of curves and segments, not at control points, which may lie beyond the drawn
// line. The first of equal candidates wins, and a path without either gives nothing.
std::optional<std::pair<Pt, Pt>> end_extremes(const CurrentPath& path) {
  std::optional<Pt> lo, hi;
  auto take = [&](Pt p) {
    if (!lo || p.x < lo->x) lo = p;
    if (!hi || p.x > hi->x) hi = p;
  };
  for (const Curve& c : path.curves) take(c.p0), take(c.p3);
  for (const Segment& s : path.segments) take(s.a), take(s.b);
  if (!lo) return std::nullopt;
  return std::pair{*lo, *hi};
}

// Samples the upper and lower edge of a band at up to 40 places across its width. Too few points
// or no width give an empty profile.
std::vector<ProfileSample> band_profile(const PageContext& ctx, const CurrentPath& path, bool closed, bool stroked) {
  std::vector<ProfileSample> out;
  std::optional<std::span<const Pt>> best;
  // The subpath with the most points stands for the band; of equals, the last one.
  for (const std::span<const Pt> sp : path.subpaths)
    if (!best || sp.size() >= best->size()) best = sp;
  if (!best || best->size() < 2) return out;
  std::vector<Pt> pts(best->begin(), best->end());
  float mn = INFINITY, mx = -INFINITY;
  for (Pt p : pts) mn = std::min(mn, p.x), mx = std::max(mx, p.x);
  if (!(mx - mn >= 0.001f)) return out;
  // The first point is repeated so that the closing side is crossed like the others.
  if (closed) pts.push_back(pts.front());
  // A fill's edges already are the band's edges. A stroke's points are its middle line, so half
  // the width is added on both sides, at least 0.05.
  const float half = (closed && !stroked) ? 0.0f : std::max(path.line_width, 0.1f) / 2;
  for (int i = 0; i < 40; ++i) {
    // The outer samples sit at the two ends, the others at the middle of their column: over a
    // width from 0 to 40, sample 1 lies at 1.5. The clamp then keeps x just inside the ends.
    float x = i == 0 ? mn : i == 39 ? mx : mn + (mx - mn) * (i + 0.5f) / 40;
    x = std::clamp(x, mn + 0.0001f, mx - 0.0001f);
    float lo = INFINITY, hi = -INFINITY;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
      Pt a = pts[k], b = pts[k + 1];
      if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
      // An upright side has no single height at x and would divide by nearly zero, so its middle
      // is used.
      float y = std::fabs(b.x - a.x) < 0.000001f ? (a.y + b.y) / 2 : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
    if (hi < lo) continue;
    // Normalised: y_top is the upper edge (larger page-space y).
    out.push_back(
        {(x - ctx.left) / ctx.width, (ctx.top - (hi + half)) / ctx.height, (ctx.top - (lo - half)) / ctx.height});
  }
  return out;
}

// Adds the arc and its profile together. The two lists share an index, which the white fills rely
// on. The path must have a box.
void add_arc(PageContext& ctx, const CurrentPath& path, bool closed, bool stroked) {
  Arc arc;
  arc.box = ctx.frac(*path.bbox);
  const float ys = path.start ? path.start->y : 0;
  arc.y_start = (ctx.top - ys) / ctx.height;
  // The heights at the leftmost and rightmost ends; without any ends both take the height of the
  // start.
  if (auto ex = end_extremes(path)) {
    arc.y_left = (ctx.top - ex->first.y) / ctx.height;
    arc.y_right = (ctx.top - ex->second.y) / ctx.height;
  } else {
    arc.y_left = arc.y_right = arc.y_start;
  }
  ctx.page->arcs.push_back(arc);
  ctx.page->arc_profiles.push_back(band_profile(ctx, path, closed, stroked));
}

// Bracket hook drawn as a filled 5- or 6-sided polygon.
void polygon_hook(PageContext& ctx, const CurrentPath& path) {
  const Box& b = *path.bbox;
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  const bool dorico = ctx.engraver.sloped_polygon_hooks();
  std::vector<float> levels, verticals;
  for (const Segment& s : path.segments) {
    const float dx = ext_x(s), dy = ext_y(s);
    // Each side must be level or upright. Sloped hooks may also have a long, gently sloped side or
    // a stub shorter than 1. One side that fits none of these rejects the polygon.
    bool ok = dx < 0.25f || dy < 0.25f;
    if (!ok && dorico) ok = (dx > 0.6f * w && dy <= 0.3f * dx) || seg_len(s) < 1;
    if (!ok) return;
    if (dx > 0.6f * w && (dy < 0.25f || (dorico && dy <= 0.3f * dx))) levels.push_back((s.a.y + s.b.y) / 2);
    if (dx < 0.25f && dy > (dorico ? 0.5f : 0.6f) * h) verticals.push_back((s.a.x + s.b.x) / 2);
  }
  if (!(w > 3 && h > 1) || verticals.empty()) return;
  // The shape must be clearly wider than high: 10 by 4 passes, as 10 > 8. With sloped hooks a
  // width above 1.5 times the height will do, or above 0.8 times when two level sides were found.
  const bool a = (w > 2 * h || (dorico && w > 1.5f * h)) && !levels.empty();
  const bool c = dorico && w > 0.8f * h && levels.size() >= 2;
  if (!a && !c) return;
  auto mean = [](const std::vector<float>& v) {
    float s = 0;
    for (float x : v) s += x;
    return s / static_cast<float>(v.size());
  };
  const float y = mean(levels), hx = mean(verticals);
  // The hook ends at the side of the box farther from the level piece. For a box from y = 10 to 14
  // and levels averaging 13.5, that is 10.
  const float end_y = std::fabs(y - b.y0) < std::fabs(y - b.y1) ? b.y1 : b.y0;
  ctx.page->bracket_hooks.push_back({(ctx.top - y) / ctx.height, (b.x0 - ctx.left) / ctx.width,
                                     (b.x1 - ctx.left) / ctx.width, (hx - ctx.left) / ctx.width,
                                     (ctx.top - end_y) / ctx.height});
}

void two_segment_brackets(PageContext& ctx, const CurrentPath& path) {
  const float flatness = ctx.engraver.bracket_flatness;
  // The allowed rise grows with the length but never falls under 0.25: a flatness of 0.1 lets a
  // piece 20 long rise by less than 2.
  auto tol = [&](float len) { return flatness * len > 0.25f ? flatness * len : 0.25f; };
  // Segments are read in pairs, each pair a level piece and its hook in either order.
  for (std::size_t i = 0; i + 1 < path.segments.size(); i += 2) {
    const Segment& a = path.segments[i];
    const Segment& b = path.segments[i + 1];
    float x0 = std::min({a.a.x, a.b.x, b.a.x, b.b.x}), x1 = std::max({a.a.x, a.b.x, b.a.x, b.b.x});
    float y0 = std::min({a.a.y, a.b.y, b.a.y, b.b.y}), y1 = std::max({a.a.y, a.b.y, b.a.y, b.b.y});
    const float bw = x1 - x0;
    // The piece may slope with its notes: the hook is measured by itself.
    auto flat_long = [&](const Segment& s) { return ext_y(s) < tol(ext_x(s)) && ext_x(s) > 0.6f * bw; };
    // The piece's own rise is taken off the box height first. In a box 6 high with a piece rising
    // 2, the hook must exceed 0.6 * 4 = 2.4.
    auto upright = [&](const Segment& s, const Segment& piece) {
      return ext_x(s) < 0.25f && ext_y(s) > 0.6f * (y1 - y0 - ext_y(piece));
    };
    // Taking the second segment as the level piece is just the default. If neither order fits, the
    // test below turns the pair away.
    const Segment* H = &b;
    const Segment* V = &a;
    if (flat_long(a) && upright(b, a)) H = &a, V = &b;
    const float hook = ext_y(*V);
    // A piece that slopes with its notes may be short, a duplet's over two
    // notes close together: a hook and a half.
    const float least = flatness > 0 ? 1.5f : 2.0f;
    if (!(flat_long(*H) && upright(*V, *H) && bw > 3 && bw > least * hook && hook > 1)) continue;
    // A bracket sloped with its notes is taken at the height of its end
    // toward the number, where the other piece resumes it.
    // The hook's far end is the one away from where it meets the piece.
    const float vx = (V->a.x + V->b.x) / 2;
    const bool a_inner = std::fabs(H->a.x - vx) > std::fabs(H->b.x - vx);
    const float y = a_inner ? H->a.y : H->b.y, corner_y = a_inner ? H->b.y : H->a.y;
    const float far_y = std::fabs(V->a.y - corner_y) > std::fabs(V->b.y - corner_y) ? V->a.y : V->b.y;
    // The ends are put in left to right order for the slope, which is positive where the line
    // falls to the right. It is 0 when the two share one x.
    const Pt& l = H->a.x <= H->b.x ? H->a : H->b;
    const Pt& r = &l == &H->a ? H->b : H->a;
    ctx.page->bracket_hooks.push_back({(ctx.top - y) / ctx.height, (x0 - ctx.left) / ctx.width,
                                       (x1 - ctx.left) / ctx.width, (vx - ctx.left) / ctx.width,
                                       (ctx.top - far_y) / ctx.height, r.x > l.x ? (l.y - r.y) / (r.x - l.x) : 0});
  }
}

// abcm2ps's bracket of three strokes: a hook, the line (level, or sloped
// with its notes) and a hook, taken as two pieces that meet under the number,
// each at the line's height in the middle, their hooks as long as drawn.
void abc_three_segment_brackets(PageContext& ctx, const CurrentPath& path) {
  const Segment& s1 = path.segments[0];
  const Segment& s2 = path.segments[1];
  const Segment& s3 = path.segments[2];
  // The middle segment must be longer than 6 and rise by no more than 0.3 of its width, and both
  // outer ones must be upright and longer than 1. The caller makes sure there are exactly three
  // segments.
  if (!(ext_x(s2) > 6 && (ext_y(s2) < 0.25f || ext_y(s2) <= 0.3f * ext_x(s2)))) return;
  if (!(ext_x(s1) < 0.25f && ext_y(s1) > 1 && ext_x(s3) < 0.25f && ext_y(s3) > 1)) return;
  // Each hook's far end is the one away from the line (its height at the hook).
  const auto line_at = [&](float x) {
    const float dx = s2.b.x - s2.a.x;
    return dx == 0 ? s2.a.y : s2.a.y + (s2.b.y - s2.a.y) * (x - s2.a.x) / dx;
  };
  auto far_end = [&](const Segment& s) {
    const float y = line_at(s.a.x);
    return std::fabs(s.b.y - y) > std::fabs(s.a.y - y) ? s.b.y : s.a.y;
  };
  const float f1 = far_end(s1), f3 = far_end(s3);
  // Both hooks must point to the same side of the line; one up and one down make no bracket.
  if ((f1 > line_at(s1.a.x)) != (f3 > line_at(s3.a.x))) return;
  // Each piece stops 1 short of the middle: a line from 100 to 140 gives 100 to 119 and 121 to
  // 140, both at the line's height at 120.
  const float xl = std::min(s2.a.x, s2.b.x), xr = std::max(s2.a.x, s2.b.x), m = (xl + xr) / 2;
  const float y = line_at(m);
  // Left and right go by the hooks' positions, since the strokes may have been drawn from either
  // end.
  const Segment& left = s1.a.x <= s3.a.x ? s1 : s3;
  const Segment& right = &left == &s1 ? s3 : s1;
  auto fx = [&](float x) { return (x - ctx.left) / ctx.width; };
  auto fy = [&](float v) { return (ctx.top - v) / ctx.height; };
  // A hook's end is given as far from the pieces' height as from the line.
  const auto hook_end = [&](const Segment& s) { return y + far_end(s) - line_at(s.a.x); };
  ctx.page->bracket_hooks.push_back({fy(y), fx(xl), fx(m - 1), fx(left.a.x), fy(hook_end(left))});
  ctx.page->bracket_hooks.push_back({fy(y), fx(m + 1), fx(xr), fx(right.a.x), fy(hook_end(right))});
}

// Compares each single stroke with the one drawn just before it and records the two as a wedge
// when they open like one.
void single_line(PageContext& ctx, const Segment& s) {
  // This box holds the ends as drawn, so x0 may be larger than x1. Hence the sorting in the lambda
  // below.
  const Box n = {s.a.x, s.a.y, s.b.x, s.b.y};
  if (!ctx.single_lines.empty()) {
    const Box& p = ctx.single_lines.back();
    auto ends = [](const Box& l) {
      return l.x0 <= l.x1 ? std::pair{Pt{l.x0, l.y0}, Pt{l.x1, l.y1}} : std::pair{Pt{l.x1, l.y1}, Pt{l.x0, l.y0}};
    };
    auto [nl, nr] = ends(n);
    auto [pl, pr] = ends(p);
    const bool long_enough = nr.x - nl.x > 6 && pr.x - pl.x > 6;
    const bool sloped = std::fabs(nl.y - nr.y) > 0.05f && std::fabs(pl.y - pr.y) > 0.05f;
    // Both lines must begin and end at the same x, within 0.25. Level lines are ruled out, so two
    // staff lines do not pair up.
    if (long_enough && sloped && std::fabs(nl.x - pl.x) <= 0.25f && std::fabs(nr.x - pr.x) <= 0.25f) {
      // The gaps between the lines at their left and right ends. Equal signs, or one end nearly
      // closed, mean the lines do not cross.
      const float dl = pl.y - nl.y, dr = pr.y - nr.y;
      const float open = std::max(std::fabs(dl), std::fabs(dr));
      const float narrow = std::min(std::fabs(dl), std::fabs(dr));
      // The wide end must be 1 to 30 and at least one and a half times the narrow one. Gaps of 0.5
      // and 6 pass; gaps of 5 and 6 fail, as 7.5 > 6.
      if ((narrow < 0.05f || (dl > 0) == (dr > 0)) && open >= 1 && open <= 30 && 1.5f * narrow <= open) {
        // The first line is the one whose left end lies lower (smaller page y).
        const bool p_first = pl.y <= nl.y;
        const Pt fl = p_first ? pl : nl, sl = p_first ? nl : pl;
        const Pt fr = p_first ? pr : nr, sr = p_first ? nr : pr;
        ctx.page->wedge_lines.push_back({{ctx.frac(fl), ctx.frac(sl), ctx.frac(fr), ctx.frac(sr)}});
      }
    }
  }
  // Kept whether or not it paired, so the next stroke can be compared with it.
  ctx.single_lines.push_back(n);
}

// Recognises a wedge filled as an outline: two thin arms that meet at one side, with an inner
// corner between them.
void filled_wedge(PageContext& ctx, const CurrentPath& path) {
  // The corners: the first segment's start and each segment's end, seven of
  // them, or eight with the last back at the first.
  const std::size_t n = path.segments.size() + 1;
  if (n != 7 && n != 8) return;
  std::array<Pt, 8> v;
  v[0] = path.segments[0].a;
  for (std::size_t i = 1; i < n; ++i) v[i] = path.segments[i - 1].b;
  if (n == 8 && !near_le(v[7], v[0], 0.25f)) return;
  auto dx = [&](int i, int j) { return std::fabs(v[i].x - v[j].x); };
  auto dy = [&](int i, int j) { return std::fabs(v[i].y - v[j].y); };
  // Corners 0 and 6 must share one x, the closed side, and corners 1, 2, 4 and 5 another, the open
  // side.
  if (!(dx(0, 6) < 0.25f && dx(1, 2) < 0.25f && dx(4, 5) < 0.25f && dx(1, 4) < 0.25f)) return;
  if (!(dy(0, 6) < 2 && dy(1, 2) < 2 && dy(4, 5) < 2)) return;
  const float a = (v[0].x + v[6].x) / 2, b = (v[1].x + v[2].x) / 2;
  // The inner corner must lie strictly between the two sides.
  if (!(v[3].x > std::min(a, b) && v[3].x < std::max(a, b))) return;
  // Each arm's end is the middle of its two corners. With corners 1 and 2 at y = 9 and 8.5, and 4
  // and 5 at 1 and 0.5, the ends are 8.75 and 0.75 and the gap is 8.
  const float yb = (v[1].y + v[2].y) / 2, y4 = (v[4].y + v[5].y) / 2;
  const float gap = std::fabs(yb - y4);
  if (!(std::fabs(b - a) > 6 && gap > 1 && gap < 30)) return;
  ctx.page->wedges.push_back(
      {ctx.frac(Pt{b, yb}), ctx.frac(Pt{a, (v[0].y + v[6].y) / 2}), ctx.frac(Pt{(v[4].x + v[5].x) / 2, y4})});
}

// Finds bands drawn as several fine curves lying close to each other. Curves that join end to
// start are chained first, then neighbouring chains with nearly the same ends are grouped.
void thin_curve_bands(PageContext& ctx, const CurrentPath& path) {
  struct Chain {
    Pt first, last;
    std::size_t from, to;  // curve index range [from, to)
  };
  std::vector<Chain> chains;
  for (std::size_t i = 0; i < path.curves.size(); ++i) {
    const Curve& c = path.curves[i];
    if (!chains.empty() && near_le(c.p0, chains.back().last, 0.001f)) {
      chains.back().last = c.p3;
      chains.back().to = i + 1;
    } else {
      chains.push_back({c.p0, c.p3, i, i + 1});
    }
  }
  std::size_t g = 0;
  while (g < chains.size()) {
    std::size_t e = g + 1;
    // Each chain is compared with the one before it, not with the first, so the ends may drift
    // gradually across the band.
    while (e < chains.size() && near_le(chains[e].first, chains[e - 1].first, 0.35f) &&
           near_le(chains[e].last, chains[e - 1].last, 0.35f))
      ++e;
    // Fewer than four chains are not taken for a band.
    if (e - g >= 4) {
      Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
      for (std::size_t k = chains[g].from; k < chains[e - 1].to; ++k) {
        const Curve& c = path.curves[k];
        for (Pt p : {c.p0, c.p1, c.p2, c.p3})
          b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x),
          b.y1 = std::max(b.y1, p.y);
      }
      const float w = b.x1 - b.x0, h = b.y1 - b.y0;
      // The group must be wider than 2 and flat: 30 by 10 passes, 15 by 10 does not. A very low
      // one, under 4 high, needs just 1.6 times its height.
      if (w > 2 && h < 25 && (w > 2 * h || (h < 4 && w > 1.6f * h))) {
        const float ys = (ctx.top - path.curves[chains[g].from].p0.y) / ctx.height;
        ctx.page->arcs.push_back({ctx.frac(b), ys, ys, ys});
        // The empty profile keeps both lists at one index, and makes the white-fill test use the
        // arc's box.
        ctx.page->arc_profiles.emplace_back();
      }
    }
    g = e;
  }
}

// The shoelace sum over the corners: a 2 by 2 square sums to 8 and gives 4. A closing point that
// repeats the first adds nothing. The list must not be empty.
double polygon_area(const std::vector<Segment>& segs) {
  std::vector<Pt> v{segs.front().a};
  for (const Segment& s : segs) v.push_back(s.b);
  double sum = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Pt a = v[i], b = v[(i + 1) % v.size()];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::fabs(sum) / 2;
}

}  // namespace

// Sorts one finished path into the page's lists by its size, its parts and the engraver's habits.
// The tests are mostly independent, so one path may enter several lists. Finishing and clipping
// come first, because everything below reads the box and segments they leave.
void paint_path(PageContext& ctx, CurrentPath& path, bool stroked, bool filled, const ClipRecord& clip) {
  if (ctx.hidden) return;
  finish_subpath(path);
  path.drop_lone_point();
  if (clip.active && !clip_path_to_box(path, clip.box)) return;
  PagePrimitives& page = *ctx.page;
  const std::uint32_t c = path.subpath_count;
  const std::size_t n = path.segments.size();
  const float lw = path.line_width;
  const float w = path.bbox ? path.bbox->x1 - path.bbox->x0 : 0;
  const float h = path.bbox ? path.bbox->y1 - path.bbox->y0 : 0;
  const bool abc = ctx.engraver.draws_glyphs_as_paths();

  if (path.has_curves) {
    for (const std::span<const Pt> sp : path.subpaths) {
      // Subpaths with few points are skipped as too coarse. The size limits also keep the division
      // by the height away from zero.
      if (sp.size() < 8) continue;
      const Box b = points_box(sp);
      const float sw = b.x1 - b.x0, sh = b.y1 - b.y0;
      if (sw >= 4 && sw <= 20 && sh >= 4 && sh <= 20 && std::fabs(sw / sh - 1) < 0.3f)
        page.round_shapes.push_back(ctx.frac(b));
    }
    if (path.bbox) {
      if (h > 15 && w < h / 2) page.tall_curved_shapes.push_back(ctx.frac(*path.bbox));
      else if (w >= 5 && w <= 40 && h >= 5 && h <= 40) page.medium_shapes.push_back(ctx.frac(*path.bbox));
      bool crescent = false;
      // A crescent may be less flat than other bands: one 10 wide and 6 high fails w > 2 * h but
      // passes here, as 10 > 9.
      if (ctx.engraver.crescent_bands) {
        if (auto t = crescent_height(path, 0.6f)) crescent = (w >= 8 && w > 1.5f * *t) || (w >= 6 && w > 1.3f * *t);
      }
      const bool itext = ctx.engraver.short_crescents_are_arcs() && c == 1 && w >= 1.5f && h < 4 &&
                         crescent_height(path, 0.6f).has_value();
      bool dorico = false;
      if (ctx.engraver.thin_filled_crescents_are_arcs() && filled && c == 1 && w >= 0.5f && h < 5) {
        auto t = crescent_height(path, 0.8f);
        dorico = t && *t < 3.5f;
      }
      const bool narrow = h < 4 && w > 1.6f * h;
      const bool stub = ctx.engraver.stub_crescents_are_arcs() && c == 1 && w >= 0.5f && w > h && h < 2 &&
                        crescent_height(path, 0.6f).has_value();
      // The path must be low, have at most two subpaths and be either flat enough or one of the
      // crescents above. Widths of 2 or less get in only through the engraver rules.
      if (h < 25 && c <= 2 && path.start &&
          (dorico || stub || ((w > 2 * h || crescent || itext || narrow) && (w > 2 || itext))))
        add_arc(ctx, path, filled, stroked);
      // Small filled curves, wider than high, are set aside with their boxes as possible dashes.
      if (filled && c == 1 && w >= 0.8f && w <= 4 && h < 2.5f && w > 1.2f * h)
        ctx.dash_candidates.push_back(*path.bbox);
    }
  }

  bool abc_glyph = false;
  if (filled) {
    if (!path.has_curves && c == 1 && path.bbox && path.start) {
      // A fill without curves may still be a curve flattened into short sides. It needs at least
      // 16 sides, none as long as a third of the width, and must fill less than half its box, as a
      // thin bent band does.
      bool is_long = n < 16;
      for (const Segment& s : path.segments)
        if (seg_len(s) >= w / 3) is_long = true;
      if (!is_long && w > 2 && ((w > 2 * h && h < 25) || (w <= 2 * h && w > 1.6f * h && h < 4)) &&
          polygon_area(path.segments) < 0.5 * double(w) * h)
        add_arc(ctx, path, true, stroked);
    }
    // Small figures of several straight subpaths count as glyphs here, so their rectangles and
    // quadrilaterals are kept out of the line and beam lists below.
    abc_glyph = !path.has_curves && abc && c >= 2 && path.bbox && w < 8 && h < 20;
  }
  if (!abc_glyph) {
    for (const Box& r : path.rectangles) {
      const float rw = r.x1 - r.x0, rh = r.y1 - r.y0;
      // A flat filled rectangle is a line at its middle height: 100 by 0.5 qualifies. Its length
      // is stored as a fraction of the page, its thickness unscaled.
      if (filled && rh < 1.5f && rw > 4 * rh) {
        const float y = (ctx.top - (r.y0 + r.y1) / 2) / ctx.height;
        page.horizontal_lines.push_back({y, (r.x0 - ctx.left) / ctx.width, (r.x1 - ctx.left) / ctx.width});
        page.horizontal_line_widths.push_back({rw / ctx.width, rh});
        continue;
      }
      // The upright counterpart. From a thickness of 1 the line enters the thick list as well as
      // the plain one, so one 2 wide and 30 high is found in both.
      if (filled && rw < 6 && rh > 3 * rw) {
        const float x = ((r.x0 + r.x1) / 2 - ctx.left) / ctx.width;
        const float yt = (ctx.top - r.y1) / ctx.height, yb = (ctx.top - r.y0) / ctx.height;
        page.vertical_line_widths.push_back({rh / ctx.height, rw});
        if (rw >= 1) page.thick_vertical_lines.push_back({x, yt, yb, rw});
        page.vertical_lines.push_back({x, yt, yb});
        continue;
      }
      if (rw >= 5 && rw <= 40 && rh >= 5 && rh <= 40) page.medium_shapes.push_back(ctx.frac(r));
      // Whole and half rests filled as rectangles: read after the page, when
      // the staff lines around them are known.
      if (filled && c == 1 && path.rectangles.size() == 1 && rw >= 1.3f * rh && rw <= 4 * rh && rh >= 0.5f)
        ctx.block_rectangles.push_back(r);
    }
  }
  if (filled && path.bbox) {
    // A lone rectangle or quadrilateral is left out of the shapes, since the other branches take
    // it.
    const bool single_figure = !path.has_curves && c == 1 &&
                               (path.quadrilaterals.size() == 1 || path.rectangles.size() == 1);
    // The size limit grows with pages wider than 612 and never shrinks: a width of 1224 gives 120.
    const float limit = 60 * std::max(ctx.width / 612.0f, 1.0f);
    if (!single_figure && w < limit && h < limit && w > 0.5f && h > 0.5f) {
      page.shapes.push_back({ctx.frac(*path.bbox), coverage_print(path, *path.bbox), c,
                             static_cast<std::uint8_t>(path.has_curves ? 1 : 0)});
    }
    // polygon_hook reads the box without a check, which this branch has made sure of.
    if (!path.has_curves && c == 1 && path.rectangles.empty() && path.quadrilaterals.empty() && (n == 5 || n == 6))
      polygon_hook(ctx, path);
    if (!path.has_curves && !abc_glyph)
      for (const auto& q : path.quadrilaterals)
        page.quads.push_back({{ctx.frac(q[0]), ctx.frac(q[1]), ctx.frac(q[2]), ctx.frac(q[3])}});
  }
  if (stroked && !path.has_curves && n == 2 * std::size_t{c} && (ctx.engraver.brackets_stroked_together() || c == 1))
    two_segment_brackets(ctx, path);
  if (stroked) {
    if (abc && !path.has_curves && n == 3) abc_three_segment_brackets(ctx, path);
    if (n == 1 && c == 1 && !path.has_curves) single_line(ctx, path.segments[0]);
  }
  if (filled && !path.has_curves && c == 1 && n >= 1) filled_wedge(ctx, path);
  // An open angle of two slanted strokes is a wedge with the shared point as its apex. Asking both
  // to slant keeps out a bracket's level piece and upright hook.
  if (stroked && !filled && !path.has_curves && c == 1 && n == 2) {
    const Segment& s1 = path.segments[0];
    const Segment& s2 = path.segments[1];
    if (near_le(s1.b, s2.a, 0.25f) && ext_x(s1) > 0.25f && ext_y(s1) > 0.25f && ext_x(s2) > 0.25f && ext_y(s2) > 0.25f)
      page.wedges.push_back({ctx.frac(s1.a), ctx.frac(s1.b), ctx.frac(s2.b)});
  }
  if (stroked && path.hairline) {
    if (path.curves.size() > 3) thin_curve_bands(ctx, path);
    // Hatching is looked for from six segments on.
    if (!filled && n > 5) {
      std::vector<Box> segs;
      for (const Segment& s : path.segments) segs.push_back({s.a.x, s.a.y, s.b.x, s.b.y});
      for (const auto& q : hatched_beam_quads(segs, 0.3f, StepRule::Constant, 6))
        page.quads.push_back({{ctx.frac(q[0]), ctx.frac(q[1]), ctx.frac(q[2]), ctx.frac(q[3])}});
    }
  }
  if (stroked) {
    // Thin strokes do not become page lines here. Their widths are noted and the segments set
    // aside in the context, with those of small unfilled paths also in a list of their own.
    if (path.thin) {
      for (const Segment& s : path.segments) {
        const float dx = ext_x(s), dy = ext_y(s);
        if (dx > 0.25f && dy < 0.25f) page.horizontal_line_widths.push_back({dx / ctx.width, lw});
        else if (dy > 0.25f && dx < 0.25f) page.vertical_line_widths.push_back({dy / ctx.height, lw});
        const Box b{s.a.x, s.a.y, s.b.x, s.b.y};
        ctx.thin_segments.push_back(b);
        if (!filled && n <= 5) ctx.short_thin_segments.push_back(b);
      }
    } else {
      // The path's lines are the ones added at the ends of the page's lists.
      const std::size_t h0 = page.horizontal_lines.size(), v0 = page.vertical_lines.size();
      push_axis_lines(ctx, path.segments);
      for (std::size_t i = h0; i < page.horizontal_lines.size(); ++i) {
        const HorizontalLine& l = page.horizontal_lines[i];
        page.horizontal_line_widths.push_back({l.x_to - l.x_from, lw});
      }
      for (std::size_t i = v0; i < page.vertical_lines.size(); ++i) {
        const VerticalLine& l = page.vertical_lines[i];
        page.vertical_line_widths.push_back({l.y_to - l.y_from, lw});
        // As with filled rectangles, a line at least 1 wide is listed a second time with its
        // width.
        if (lw >= 1) page.thick_vertical_lines.push_back({l.x, l.y_from, l.y_to, lw});
      }
    }
  }
}

}  // namespace tolvarine::score_reader
