// The staff lines (and the other printed lines that stay) drawn again over
// every white patch of a transposed page, and the user's fixes painted on top.

#include <algorithm>
#include <cmath>

#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;

// The corners of r may come in either order, as segments do, but m must be given as left, top,
// right, bottom. The small slack accepts edges that differ only by rounding.
bool inside_mask(const std::array<float, 4>& r, const std::array<float, 4>& m) {
  constexpr float e = 0.0001f;
  return std::min(r[0], r[2]) >= m[0] - e && std::max(r[0], r[2]) <= m[2] + e && std::min(r[1], r[3]) >= m[1] - e &&
         std::max(r[1], r[3]) <= m[3] + e;
}

bool inside_mask(const sr::PageSegment& seg, const std::array<float, 4>& m) {
  return inside_mask(std::array<float, 4>{seg.x0, seg.y0, seg.x1, seg.y1}, m);
}

// The upright box around a quad. For a slanted quad it is larger than the quad itself.
OverlayRect bounds(const OverlayQuad& q) {
  OverlayRect r{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
  for (const base::Point& c : q.corners) {
    r[0] = std::min(r[0], c.x), r[1] = std::min(r[1], c.y), r[2] = std::max(r[2], c.x), r[3] = std::max(r[3], c.y);
  }
  return r;
}

}  // namespace

// Cuts each printed line to the part under a white patch and adds that part to the overlay as a
// new line. It also thins out ctx.pools for good, so a step that needs the full pools has to run
// earlier.
void restore_staff_lines(RenderContext& ctx, const std::vector<sr::PageSegment>& removed) {
  const sr::PageNotation& page = ctx.page;
  const PageGeometry& geo = ctx.geometry;
  TransposedOverlay& o = ctx.overlay;
  const float a = ctx.aspect;

  // What a fix painted over, and the brackets taken off, stay away.
  for (auto& pool : ctx.pools)
    std::erase_if(pool, [&](const sr::PageSegment& seg) {
      // The entries in `removed` are copies of the page's own segments, so exact equality finds
      // them. A segment that lies only partly under a fix's whiteout stays in the pool.
      return std::find(removed.begin(), removed.end(), seg) != removed.end() ||
             std::any_of(ctx.fixes.patch_marks.begin(), ctx.fixes.patch_marks.end(),
                         [&](const PatchMark& mark) { return mark.whiteout && inside_mask(seg, *mark.whiteout); });
    });

  // The fixes' whiteouts are not in this list yet; paint_patch_marks adds them later along with
  // the lines they need.
  std::vector<OverlayRect> white = o.whiteouts;
  for (const OverlayQuad& q : o.erase_quads) white.push_back(bounds(q));
  // A printed accidental whited out goes with the strokes it is drawn with
  // as lines of the page (abcm2ps's flats hold their stems so).
  std::vector<OverlayRect> gone;
  for (const sr::AccidentalBox& b : geo.symbol_boxes) {
    const OverlayRect box{b.x0, b.y0, b.x1, b.y1};
    // The box must fit inside a single white rectangle; an accidental only partly covered keeps
    // its strokes.
    if (std::any_of(white.begin(), white.end(), [&](const OverlayRect& r) { return inside_mask(box, r); }))
      gone.push_back(box);
  }
  std::vector<OverlayLine> restored;
  for (std::size_t i = 0; i < page.staves.size() && i < ctx.pools.size(); ++i) {
    const sr::Staff& staff = page.staves[i];
    const float s = staff_space(staff);
    const float staff_w = geo.staff_line_thickness.value_or(0.13f * s);
    const float line_w = geo.stem_thickness.value_or(0.12f * s);
    for (const OverlayRect& r : white) {
      const float x0 = std::min(r[0], r[2]), x1 = std::max(r[0], r[2]);
      const float y0 = std::min(r[1], r[3]), y1 = std::max(r[1], r[3]);
      if (y1 < staff.top - 8 * s || y0 > staff.bottom + 8 * s) continue;
      for (const sr::PageSegment& seg : ctx.pools[i]) {
        const bool flat = std::fabs(seg.y0 - seg.y1) < 1e-6f;
        if (flat) {
          // Clips the line to the patch: a staff line from 0.1 to 0.9 under a patch from 0.3 to
          // 0.4 gives a piece from 0.3 to 0.4.
          const float lx0 = std::max(std::min(seg.x0, seg.x1), x0), lx1 = std::min(std::max(seg.x0, seg.x1), x1);
          // The margin of 0.12 space catches a line whose centre lies just outside the patch but
          // whose thickness was partly whited out.
          if (seg.y0 < y0 - 0.12f * s || seg.y0 > y1 + 0.12f * s || lx0 >= lx1) continue;
          // Flat lines at staff height get the staff line's width; those above or below it get the
          // stem width.
          const bool on_staff = seg.y0 >= staff.top - 0.1f * s && seg.y0 <= staff.bottom + 0.1f * s;
          restored.push_back({lx0, seg.y0, lx1, seg.y0, on_staff ? staff_w : line_w});
        } else {
          if (seg.x0 < x0 - 0.12f * s / a || seg.x0 > x1 + 0.12f * s / a) continue;
          // Only strokes that are not flat are checked against the erased accidentals, so staff
          // lines running through them are still restored.
          if (std::any_of(gone.begin(), gone.end(), [&](const OverlayRect& g) { return inside_mask(seg, g); }))
            continue;
          const float ly0 = std::max(std::min(seg.y0, seg.y1), y0), ly1 = std::min(std::max(seg.y0, seg.y1), y1);
          if (ly0 >= ly1) continue;
          restored.push_back({seg.x0, ly0, seg.x1, ly1, line_w});
        }
      }
    }
  }
  // Inserted at the front, so the restored print precedes the newly drawn lines in the list.
  o.lines.insert(o.lines.begin(), restored.begin(), restored.end());
}

// Runs after restore_staff_lines, which would otherwise redraw printed lines over these patches.
// Each fix therefore supplies the lines to show on its own patch.
void paint_patch_marks(RenderContext& ctx) {
  const PageGeometry& geo = ctx.geometry;
  TransposedOverlay& o = ctx.overlay;
  for (const PatchMark& mark : ctx.fixes.patch_marks) {
    if (mark.whiteout) {
      // Staff lines are drawn across the full width of the patch, and only those whose height
      // falls within it.
      const auto& m = *mark.whiteout;
      o.whiteouts.push_back(m);
      for (float y : mark.staff_lines)
        if (y >= m[1] && y <= m[3])
          o.lines.push_back({m[0], y, m[2], y, geo.staff_line_thickness.value_or(0.13f * mark.staff_space)});
    }
    // These lines and the glyph do not depend on a whiteout, so a fix may add print without
    // covering any.
    for (const auto& seg : mark.redraw_lines)
      o.lines.push_back({seg[0], seg[1], seg[2], seg[3], geo.stem_thickness.value_or(0.12f * mark.staff_space)});
    if (mark.glyph)
      o.glyphs.push_back(
          {static_cast<char32_t>(*mark.glyph), mark.glyph_origin[0], mark.glyph_origin[1], mark.staff_space, 1});
  }
}

}  // namespace tolvarine::core::transpose
