/*
 * Turns the overlay of a transposed page into the plain shapes of a page drawing. Boxes are put in
 * corner order, curves are cut into filled quads, and glyphs and texts pass through unchanged.
 */
#include "tolvarine/core/transpose/overlay.hpp"

#include <algorithm>

#include "tolvarine/core/markup/glyph_overlay.hpp"

namespace tolvarine::core::transpose {
namespace {

// Accepts opposite corners in either order: (0.5, 0.2, 0.3, 0.4) becomes left 0.3, top 0.2, right
// 0.5, bottom 0.4.
base::Rect rect_of(const OverlayRect& r) {
  return {std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]), std::max(r[1], r[3])};
}

}  // namespace

// Undrawn bars count as content, so an overlay that only tints a bar is not empty.
bool overlay_is_empty(const TransposedOverlay& o) {
  return o.whiteouts.empty() && o.lines.empty() && o.glyphs.empty() && o.texts.empty() && o.erase_quads.empty() &&
         o.beam_quads.empty() && o.curves.empty() && o.undrawn_bars.empty();
}

std::vector<std::pair<CurveSegment, CurveSegment>> curve_band_quads(
    const std::vector<std::vector<base::Point>>& curves) {
  std::vector<std::pair<CurveSegment, CurveSegment>> out;
  // Corners 0 and 1 form one edge of the band, 2 and 3 the other; overlay_drawing joins them again
  // in that order.
  for (const OutlineQuad& q : outline_quads(curves)) out.push_back({{q[0], q[1]}, {q[2], q[3]}});
  return out;
}

TransposedPageDrawing overlay_drawing(const TransposedOverlay& o) {
  TransposedPageDrawing d;
  for (const auto& r : o.undrawn_bars) d.tint_rects.push_back(rect_of(r));
  for (const auto& r : o.whiteouts) d.erase_rects.push_back(rect_of(r));
  for (const auto& q : o.erase_quads) d.erase_quads.push_back(q.corners);
  for (const auto& l : o.lines) d.lines.push_back({{l.x0, l.y0}, {l.x1, l.y1}, l.width});
  for (const auto& [upper, lower] : curve_band_quads(o.curves))
    d.fill_quads.push_back({upper.first, upper.second, lower.first, lower.second});
  for (const auto& q : o.beam_quads) d.beams.push_back({q.corners});
  d.glyphs = o.glyphs;
  d.texts = o.texts;
  return d;
}

}  // namespace tolvarine::core::transpose
