/*
 * Filters the page's symbols and shapes by position, in single passes with no state kept between
 * calls. The symbol selections go through the pass's glyph lookup and skip a symbol that has none.
 * Coordinates are scaled to page points before they are compared, so the windows and tolerances
 * given must be in points too.
 */
#include "page/item_selections.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

std::vector<BandItem> staff_band_items(const PagePass& pass, std::size_t k, float a, float b) {
  std::vector<BandItem> out;
  if (k >= pass.staves.size()) return out;
  const float w = pass.page_size[0], h = pass.page_size[1], space = pass.staves[k].space;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (s.staff != k || !g) continue;
    const float x = g->x * w;
    // Only the glyph's left edge is tested, so an item starting just before b is taken even if it
    // reaches past it.
    if (a - space < x && x < b) out.push_back({x, (g->x + g->extent) * w, g->y * h, s.symbol.kind == SymbolKind::Head});
  }
  return out;
}

std::vector<std::size_t> heads_at_x(const PagePass& pass, const HeadWindow& q) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < pass.symbols.size(); ++i) {
    const PageSymbol& s = pass.symbols[i];
    const TextGlyph* g = pass.glyph_of(s);
    // The bounds test must come before q.other is indexed below: the same glyph index is used in
    // both lists.
    if (s.symbol.kind != SymbolKind::Head || !g || s.glyph >= q.other.size()) continue;
    const float x0 = g->x * w - 0.2f * q.w, x1 = (g->x + g->extent) * w + 0.2f * q.w, y = g->y * h;
    // With q.w = 10, a glyph from 100 to 112 takes px from 98 to 114. The negated form also drops
    // NaN positions.
    if (!(x0 <= q.px && q.px <= x1) || !(q.ylo - 0.6f * q.w < y && y < q.yhi + 0.6f * q.w)) continue;
    const float y2 = q.other[s.glyph].y * q.other_scale;
    if (std::fabs(y2 - q.yr) <= 0.6f * q.h || (q.ya < y2 && y2 < q.yb)) out.push_back(i);
  }
  return out;
}

std::vector<SizedPoint> scaled_accepted_points(std::span<const SizedPoint> points, float sx, float sy,
                                               const std::function<bool(const SizedPoint&)>& accepts) {
  std::vector<SizedPoint> out;
  for (const SizedPoint& p : points) {
    // The test sees the scaled point, so its limits must be in scaled units.
    const SizedPoint scaled{p.x * sx, p.y * sy, p.size * sy};
    if (accepts(scaled)) out.push_back(scaled);
  }
  return out;
}

std::pair<float, float> nearest_segment_end(std::span<const VerticalLine> segments, std::span<const EndMark> marks,
                                            float sx, float sy, float space, float yr, float d) {
  for (const VerticalLine& s : segments) {
    const float x = s.x * sx;
    const float lo = std::min(s.y_from, s.y_to) * sy, hi = std::max(s.y_from, s.y_to) * sy;
    const bool marked = std::any_of(marks.begin(), marks.end(), [&](const EndMark& m) {
      const bool beside = std::fabs(m.x0 - x) <= 0.4f * space || std::fabs(m.x1 - x) <= 0.4f * space;
      const bool at_end = std::fabs(m.y - lo) <= 0.7f * space || std::fabs(m.y - hi) <= 0.7f * space;
      return m.flag && beside && at_end;
    });
    // One marked end brings in both ends: with space 10, a segment from 100 to 130, a flagged mark
    // beside it at 105, yr = 128 and d = 50, the result is 2. With no marked segment d comes back
    // unchanged.
    if (marked) d = std::min({d, std::fabs(lo - yr), std::fabs(hi - yr)});
  }
  return {d, yr};
}

}  // namespace tolvarine::score_reader
