// Paint-time rules: engraver drawing habits and opaque white fills.

#include <algorithm>
#include <cmath>

#include "pdf/painted_out.hpp"
#include "pdf/path_geometry.hpp"

namespace tolvarine::score_reader {

namespace {

// The width in page units is the line width times the length of the matrix row (a, b). Both terms
// are needed so that a rotated page keeps its widths: a = 0, b = 2 and a width of 0.5 give 1.0,
// just as a = 2, b = 0 would.
float device_width(const GraphicsState& gs) {
  return gs.line_width * std::sqrt(gs.ctm.a * gs.ctm.a + gs.ctm.b * gs.ctm.b);
}

// The corners must come in order round the outline, as each is joined to the next and the closing
// joins the last to the first.
void append_quad_subpath(CurrentPath& path, const std::array<Pt, 4>& q) {
  path_move_to(path, q[0]);
  for (int i = 1; i < 4; ++i) path_line_to(path, q[i]);
  path_close(path);
}

// A count beyond the list's length is cut down to it, so a caller may ask for more than there are.
CurrentPath path_of_quads(const std::vector<std::array<Pt, 4>>& quads, std::size_t count) {
  CurrentPath p;
  for (std::size_t i = 0; i < std::min(count, quads.size()); ++i) append_quad_subpath(p, quads[i]);
  return p;
}

// Paints the held quadrilaterals one by one, so that each is classified as a figure of its own and
// not as one path of two subpaths. They are copied before the reset, which destroys the path that
// owns them. With nothing held this does nothing.
void flush_pending_fill(PageContext& ctx, const ClipRecord& clip) {
  if (!ctx.held_fill) return;
  const auto quads = ctx.held_fill->path.quadrilaterals;
  ctx.held_fill.reset();
  for (std::size_t i = 0; i < std::min<std::size_t>(quads.size(), 2); ++i) {
    CurrentPath p = path_of_quads({quads[i]}, 1);
    paint_path(ctx, p, false, true, clip);
  }
}

// A segment widened vertically by half the width on each side.
std::array<Pt, 4> thicken_vertically(const Segment& s, float half) {
  return {Pt{s.a.x, s.a.y - half}, Pt{s.b.x, s.b.y - half}, Pt{s.b.x, s.b.y + half}, Pt{s.a.x, s.a.y + half}};
}
// A vertical segment widened by half the width to both sides.
std::array<Pt, 4> widen_sideways(const Segment& s, float half) {
  return {Pt{s.a.x - half, s.a.y}, Pt{s.a.x + half, s.a.y}, Pt{s.b.x + half, s.b.y}, Pt{s.b.x - half, s.b.y}};
}

// Each endpoint of either list must lie within 0.01 on both axes of some endpoint of the other.
// The order and direction of segments play no part, nor does which ends are joined. Both passes
// are needed: the first alone would accept a list that covers a part of the other.
bool ends_match(const std::vector<Segment>& a, const std::vector<Segment>& b) {
  auto has_partner = [](Pt p, const std::vector<Segment>& list) {
    for (const Segment& s : list)
      if ((std::fabs(s.a.x - p.x) <= 0.01f && std::fabs(s.a.y - p.y) <= 0.01f) ||
          (std::fabs(s.b.x - p.x) <= 0.01f && std::fabs(s.b.y - p.y) <= 0.01f))
        return true;
    return false;
  };
  for (const Segment& s : a)
    if (!has_partner(s.a, b) || !has_partner(s.b, b)) return false;
  for (const Segment& s : b)
    if (!has_partner(s.a, a) || !has_partner(s.b, a)) return false;
  return true;
}

// Held-back fill rules at a stroke; true when the stroke was consumed.
bool abc_stroke_rules(PageContext& ctx, CurrentPath& path, float dw, const ClipRecord& clip) {
  // The held fill is moved out first and comes back only where it is to be painted by the flush
  // below. Leaving this block without putting it back is what drops it.
  if (ctx.held_fill) {
    HeldFill held = std::move(*ctx.held_fill);
    ctx.held_fill.reset();
    if (path.segments.size() == 2 && !held.merged) {
      auto q1 = thicken_vertically(path.segments[0], dw / 2);
      auto q2 = thicken_vertically(path.segments[1], dw / 2);
      // Both strokes, given their width, must touch the held fill's box. The fill and the two
      // strokes are then painted as a single path, so that they are read as one figure.
      if (dw >= 1 && held.path.bbox && quad_touches_box(q1, *held.path.bbox) && quad_touches_box(q2, *held.path.bbox)) {
        append_quad_subpath(held.path, q1);
        append_quad_subpath(held.path, q2);
        paint_path(ctx, held.path, false, true, clip);
        return true;
      }
      if (!(dw >= 1 && held.path.bbox)) {
        // Neither test could pass: the fill is flushed below.
        ctx.held_fill = std::move(held);
      } else {
        held.merged = false;
        ctx.held_fill = std::move(held);
      }
    }
    // Otherwise (merged, or another segment count) the held fill is dropped.
  }
  // What was put back above is painted here, before the stroke itself is looked at, so nothing
  // held outlives the next stroke.
  flush_pending_fill(ctx, clip);
  if (path.segments.size() == 2) {
    const Segment& s1 = path.segments[0];
    const Segment& s2 = path.segments[1];
    const float l1 = std::fabs(s1.a.y - s1.b.y), l2 = std::fabs(s2.a.y - s2.b.y);
    const float gap = std::fabs(s1.a.x - s2.a.x);
    const float low1 = std::min(s1.a.y, s1.b.y), low2 = std::min(s2.a.y, s2.b.y);
    // Two upright strokes of nearly equal length, side by side, are held back and not painted yet.
    // For x = 100 and 102, y from 200 to 210 and from 197 to 207, and a width of 0.5, the gap is
    // 2, the lengths agree and the lower ends differ by 3, within 0.6 * 10, so the pair is held. A
    // fill that touches their box may then join them in fill_path.
    if (std::fabs(s1.a.x - s1.b.x) < 0.05f && std::fabs(s2.a.x - s2.b.x) < 0.05f && dw >= 0.2f && dw <= 1.5f &&
        l1 >= 6 && l1 <= 16 && std::fabs(l2 - l1) <= 0.3f && gap >= 0.8f && gap <= 4 &&
        std::fabs(low1 - low2) <= 0.6f * l1) {
      HeldFill held;
      held.path = path_of_quads({widen_sideways(s1, dw / 2), widen_sideways(s2, dw / 2)}, 2);
      ctx.held_fill = std::move(held);
      return true;
    }
  }
  return false;
}

// Takes away the marks recorded so far that this fill covers. What is drawn later is untouched,
// since the lists hold just what came before. Lists that share an index must be filtered by the
// same flags, or their entries would no longer belong together.
void white_fill(PageContext& ctx, CurrentPath& path, const ClipRecord& clip) {
  if (ctx.hidden) return;
  if (clip.active && !clip_path_to_box(path, clip.box)) return;
  PagePrimitives& page = *ctx.page;
  std::vector<FracQuad> white;
  for (const auto& q : path.quadrilaterals)
    white.push_back({{ctx.frac(q[0]), ctx.frac(q[1]), ctx.frac(q[2]), ctx.frac(q[3])}});
  // The regions are kept on the page, but the tests below get this fill's quadrilaterals alone. A
  // mark half covered by each of two fills therefore stays, except for arcs, whose coverage is
  // remembered in the book.
  page.white_regions.insert(page.white_regions.end(), white.begin(), white.end());
  const SizeInPoints size{page.page_size[0], page.page_size[1]};
  // Closes the gaps in place and keeps the order. Entries past the end of the flags are kept:
  // flags 0, 1, 0 on A, B, C, D leave A, C, D. An entry is moved only when its place changes,
  // which avoids moving it onto itself.
  auto drop_flagged = [](auto& list, const std::vector<bool>& flags) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!(i < flags.size() && flags[i])) {
        if (k != i) list[k] = std::move(list[i]);
        ++k;
      }
    list.resize(std::min(k, list.size()));
  };
  {
    // The flags are worked out while the glyph lists are still whole, since they go by the old
    // indices. Glyphs, their paths and their prints are then cut alike.
    auto flags = covered_glyph_flags(page, white, size);
    drop_flagged(page.glyphs, flags);
    if (page.glyph_paths.size() > flags.size()) flags.resize(page.glyph_paths.size(), false);
    drop_flagged(page.glyph_paths, flags);
    drop_flagged(page.glyph_prints, flags);
  }
  {
    auto flags = covered_text_flags(page.texts, white, size);
    drop_flagged(page.texts, flags);
    drop_flagged(page.text_italic, flags);
    drop_flagged(page.text_font, flags);
    drop_flagged(page.text_identity, flags);
    drop_flagged(page.text_words, flags);
  }
  remove_covered_text_boxes(page.text_boxes, white, size);
  remove_covered_horizontals(page.horizontal_lines, white, size);
  {
    // Vertical lines are cut, not just dropped: white across the middle leaves two pieces, white
    // over the whole length leaves none. A thick line hands its width on to each piece.
    std::vector<VerticalLine> cut;
    for (const auto& l : page.vertical_lines)
      for (auto [a, b] : cut_vertical_lines(l.x, l.y_from, l.y_to, white, size[0], size[1])) cut.push_back({l.x, a, b});
    page.vertical_lines = std::move(cut);
    std::vector<ThickVerticalLine> thick;
    for (const auto& l : page.thick_vertical_lines)
      for (auto [a, b] : cut_vertical_lines(l.x, l.y_from, l.y_to, white, size[0], size[1]))
        thick.push_back({l.x, a, b, l.width});
    page.thick_vertical_lines = std::move(thick);
  }
  std::erase_if(page.quads, [&](const FracQuad& q) { return !quad_survives_white(q.p, white, size); });
  remove_covered_shapes(page.shapes, white, size);
  remove_covered_boxes(page.medium_shapes, white, size);
  remove_covered_boxes(page.tall_curved_shapes, white, size);
  {
    // The book gets an entry for each arc before the test and is filtered with the arcs after it,
    // so the marks stay with their arc when the next fill comes.
    ctx.coverage_book.resize(page.arcs.size());
    auto flags = covered_region_flags(page.arcs, page.arc_profiles, ctx.coverage_book, white, size);
    drop_flagged(page.arcs, flags);
    drop_flagged(page.arc_profiles, flags);
    drop_flagged(ctx.coverage_book, flags);
  }
  remove_covered_triples(page.bracket_hooks, white, size);
  remove_covered_point_triples(page.wedges, white, size);
  std::erase_if(page.wedge_lines, [&](const WedgeLines& w) { return !quad_survives_white(w.p, white, size); });
}

// Reduces a closed outline to its real corners, but never by removing straight-on points below
// four. Points that repeat the start go first, as they would hide a corner from its true
// neighbours.
void simplify_score_run(std::vector<Pt>& pts) {
  auto close = [](Pt a, Pt b) { return std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f; };
  std::size_t n = pts.size();
  // An outline that runs on past its start, A B C D A B, loses the last two points; A B C D A
  // loses its last point in the next step.
  if (n >= 5 && close(pts[n - 2], pts[0]) && close(pts[n - 1], pts[1])) pts.resize(n - 2);
  if (pts.size() >= 2 && close(pts.back(), pts.front())) pts.pop_back();
  bool removed = true;
  while (removed && pts.size() > 4) {
    removed = false;
    // The scan starts afresh after each removal, because the neighbours of the remaining points
    // have changed. The index wraps round, so the first and last points are tested too.
    for (std::size_t i = 0; i < pts.size() && pts.size() > 4; ++i) {
      const Pt p = pts[(i + pts.size() - 1) % pts.size()], c = pts[i], q = pts[(i + 1) % pts.size()];
      const float ax = c.x - p.x, ay = c.y - p.y, bx = q.x - c.x, by = q.y - c.y;
      const float dot = ax * bx + ay * by;
      const float cross = std::fabs(ax * by - ay * bx);
      // The point goes when the path runs on through it without turning back and the sine of the
      // turn is at most 0.01. For (0,0), (5,0), (10,0) the dot product is 25 and the cross product
      // 0, so the middle one goes. A doubled point has a side of length zero and passes as well.
      if (dot >= 0 && cross <= 0.01f * std::hypot(ax, ay) * std::hypot(bx, by)) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
}

// A straight vertical line drawn with a dash pattern, stroked as the dashes
// it draws: a dashed line across a staff (LilyPond's dashed bar line inside
// a bar) is then no stroke spanning the staff. False where the path is no
// such line (other dashed lines are taken whole).
bool stroke_vertical_dashes(PageContext& ctx, const CurrentPath& path, const GraphicsState& gs,
                            const ClipRecord& clip) {
  if (path.has_curves || path.segments.size() != 1) return false;
  const Segment s = path.segments[0];
  const float length = std::fabs(s.b.y - s.a.y);
  if (!(std::fabs(s.b.x - s.a.x) < 0.25f) || !(length > 0.25f)) return false;
  // The dash lengths are scaled by the square root of the determinant, the matrix's mean scale,
  // which does not depend on the line's direction.
  const float scale = std::sqrt(std::fabs(gs.ctm.a * gs.ctm.d - gs.ctm.b * gs.ctm.c));
  float period = 0;
  for (float d : gs.dash) period += d * scale;
  // An odd count of entries repeats with dashes and gaps swapped.
  if (gs.dash.size() % 2 == 1) period *= 2;
  // The middle term estimates how many pattern entries the line crosses. A period of zero is
  // turned away here too; without that the loops below would not advance.
  if (!(period > 0) || length / period * static_cast<float>(gs.dash.size()) > 2.0f * kMaxDashesPerLine) return false;
  // The dashes go back through stroke_path. With the pattern cleared they cannot enter this
  // function again.
  GraphicsState solid = gs;
  solid.dash.clear();
  std::size_t entry = 0;
  bool on = true;
  float left = gs.dash[0] * scale;
  // The phase moves the start into the pattern.
  float skip = std::fmod(std::max(gs.dash_phase * scale, 0.0f), period);
  // Whole entries are skipped until the phase falls inside one. For dashes 4 on, 2 off and a phase
  // of 5, the 4 is skipped, leaving 1 into the gap, so the line opens with a gap of 1. The on
  // state is kept apart from the index, as an odd pattern swaps the two at each repeat.
  while (skip >= left) {
    skip -= left;
    entry = (entry + 1) % gs.dash.size();
    on = !on;
    left = gs.dash[entry] * scale;
  }
  left -= skip;
  // The pattern runs from the segment's first point, whichever way the line was drawn.
  const float dir = s.b.y > s.a.y ? 1.0f : -1.0f;
  float at = 0;
  while (at < length) {
    const float end = std::min(length, at + left);
    // Gaps and entries of zero length draw nothing but still move the pattern on.
    if (on && end > at) {
      CurrentPath dash;
      path_move_to(dash, {s.a.x, s.a.y + dir * at});
      path_line_to(dash, {s.a.x, s.a.y + dir * end});
      stroke_path(ctx, dash, solid, clip);
    }
    at = end;
    entry = (entry + 1) % gs.dash.size();
    on = !on;
    left = gs.dash[entry] * scale;
  }
  return true;
}

}  // namespace

// Tries the engraver's rules in turn. Some use up the stroke and return; others record something
// beside it and let it go on to paint_path.
void stroke_path(PageContext& ctx, CurrentPath& path, const GraphicsState& gs, const ClipRecord& clip) {
  if (!gs.dash.empty() && ctx.engraver.dashed_lines_inside_bars() && stroke_vertical_dashes(ctx, path, gs, clip))
    return;
  const float dw = device_width(gs);
  const bool score = ctx.engraver.glyphs_from_stroked_figures();
  if (score) {
    const auto& last = ctx.last_fill_segments;
    const std::size_t a = path.segments.size(), b = last.size();
    // A stroke that retraces the last fill adds nothing to it and is dropped. The counts may
    // differ by one, as one of the two may spell out its closing side. At least one segment is
    // asked for, so that a path without any does not match an empty fill.
    if (a >= 1 && (a > b ? a - b : b - a) < 2 && ends_match(path.segments, last)) return;
    // A small figure with a slanted side is also kept point by point, measured from the page's
    // left and top with y downwards. The stroke is still painted below.
    if (path.bbox && path.bbox->x1 - path.bbox->x0 < 20 && path.bbox->y1 - path.bbox->y0 < 20) {
      bool slanted = false;
      for (const Segment& s : path.segments)
        slanted = slanted || (std::fabs(s.a.x - s.b.x) > 0.25f && std::fabs(s.a.y - s.b.y) > 0.25f);
      if (slanted) {
        StrokedFigure figure;
        figure.half_width = dw / 2;
        for (const std::span<const Pt> sp : path.subpaths) {
          if (sp.size() < 2) continue;
          auto& out = figure.subpaths.emplace_back();
          for (Pt p : sp) out.push_back({p.x - ctx.left, ctx.top - p.y});
        }
        ctx.stroked_figures.push_back(std::move(figure));
      }
    }
  }
  // A single level or upright stroke is painted as the filled rectangle it covers: at y = 50 and 2
  // wide it spans 49 to 51. A slanted one has both extents above 0.01 and stays a stroke.
  if (ctx.engraver.wide_strokes_are_rectangles() && path.segments.size() == 1 && dw >= 1) {
    const Segment s = path.segments[0];
    const float dx = std::fabs(s.a.x - s.b.x), dy = std::fabs(s.a.y - s.b.y);
    const float hw = dw / 2;
    std::optional<std::array<Pt, 4>> r;
    if (dx > 0.01f && dy < 0.01f)
      r = {{Pt{s.a.x, s.a.y - hw}, Pt{s.b.x, s.b.y - hw}, Pt{s.b.x, s.b.y + hw}, Pt{s.a.x, s.a.y + hw}}};
    else if (dx < 0.01f && dy > 0.01f)
      r = {{Pt{s.a.x - hw, s.a.y}, Pt{s.a.x + hw, s.a.y}, Pt{s.b.x + hw, s.b.y}, Pt{s.b.x - hw, s.b.y}}};
    if (r) {
      CurrentPath p = path_of_quads({*r}, 1);
      paint_path(ctx, p, false, true, clip);
      return;
    }
  }
  if (ctx.engraver.draws_glyphs_as_paths() && abc_stroke_rules(ctx, path, dw, clip)) return;
  // The limits apply to the outline with its stroke width added, so the recorded box and print use
  // the grown box as well.
  if (ctx.engraver.stroked_curves_are_glyphs() && path.bbox && path.has_curves && path.subpath_count == 1) {
    const float bw = path.bbox->x1 - path.bbox->x0 + dw, bh = path.bbox->y1 - path.bbox->y0 + dw;
    if (bw >= 4 && bw <= 14 && bh >= 3 && bh <= 11 && bw > bh) {
      const Box grown{path.bbox->x0 - dw / 2, path.bbox->y0 - dw / 2, path.bbox->x1 + dw / 2, path.bbox->y1 + dw / 2};
      ctx.page->shapes.push_back({ctx.frac(grown), coverage_print(path, grown), 2, 1});
    }
  }
  // paint_path reads the width and both flags from the path, so they must be set before the call.
  path.line_width = dw;
  // TuxGuitar (iText) strokes its staff lines, bar lines and stems 0 wide,
  // the thinnest line a device shows: lines, not the hairlines of hatching.
  const bool device_thinnest = ctx.engraver.zero_width_strokes_are_lines() && gs.line_width == 0;
  // Each hairline is also thin, but not the reverse: a width of 0.22 is thin and no hairline.
  path.hairline = !device_thinnest && dw <= 0.2f;
  path.thin = !device_thinnest && dw <= 0.25f;
  paint_path(ctx, path, true, false, clip);
}

void fill_path(PageContext& ctx, CurrentPath& path, const GraphicsState& gs, const ClipRecord& clip) {
  const bool abc = ctx.engraver.draws_glyphs_as_paths();
  if (abc && gs.fill_white) return;
  const bool score = ctx.engraver.glyphs_from_stroked_figures();
  // This has to precede finish_subpath, since the tests below read the segments and quadrilaterals
  // as that call leaves them.
  if (score) simplify_score_run(path.run);
  finish_subpath(path);
  // White erases only when each subpath is a straight quadrilateral. Any other white figure is
  // painted like an ordinary fill.
  if (gs.fill_white && !path.has_curves && path.subpath_count >= 1 &&
      path.quadrilaterals.size() == path.subpath_count) {
    white_fill(ctx, path, clip);
    return;
  }
  // Kept for the next stroke, which is compared with it in stroke_path.
  if (score) ctx.last_fill_segments = path.segments;
  if (abc) {
    // A quadrilateral touching the held pair's box joins it. The first one marks it as merged, the
    // second completes it and the whole is painted, so two uprights and two fills become one path
    // of four quadrilaterals. A stroke arriving between the two drops the merged fill.
    if (!path.has_curves && path.subpath_count == 1 && path.quadrilaterals.size() == 1 && ctx.held_fill &&
        ctx.held_fill->path.bbox && quad_touches_box(path.quadrilaterals[0], *ctx.held_fill->path.bbox)) {
      append_quad_subpath(ctx.held_fill->path, path.quadrilaterals[0]);
      if (!ctx.held_fill->merged) {
        ctx.held_fill->merged = true;
      } else {
        HeldFill held = std::move(*ctx.held_fill);
        ctx.held_fill.reset();
        paint_path(ctx, held.path, false, true, clip);
      }
      return;
    }
    // Any other fill ends the wait, and the held one is painted first to keep the drawing order.
    flush_pending_fill(ctx, clip);
  }
  paint_path(ctx, path, false, true, clip);
}

}  // namespace tolvarine::score_reader
