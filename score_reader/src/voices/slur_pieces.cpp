/*
 * Reads curves as possible slurs, and finds the noteheads that have a slur glyph near them.
 * SlurStaff works out the head extent and median height once; read_slur_pieces then settles for
 * each curve the side it bends to, whether it reads as a tie or has a tuplet number, and passes
 * both ends to anchor_slur_end, which needs that side to know where to look for heads. The glyph
 * functions at the end work on the symbol list alone.
 */
#include "voices/slur_pieces.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

SlurEnd end_of(SlurEnd::Kind kind) { return {kind, {}}; }

}  // namespace

// Keeps references to the staff, symbols, stems and style, so these must outlive it; only the
// sizes and the worked-out figures are its own.
SlurStaff::SlurStaff(const StaffLines& lines, const std::vector<StaffSymbol>& staff_symbols,
                     const std::vector<std::optional<StemEnd>>& stem_table, const TieStyle& tie_style, float width,
                     float height)
    : staff(lines),
      symbols(staff_symbols),
      stems(stem_table),
      style(tie_style),
      page_width(width),
      page_height(height),
      left_edge(FLT_MAX),
      right_edge(-FLT_MAX),
      median_height(0) {
  std::vector<float> heights;
  heights.reserve(notehead_count(symbols));
  for (const StaffSymbol& s : symbols) {
    if (!is_notehead(s.symbol)) continue;
    if (!std::isnan(s.x)) left_edge = std::min(left_edge, s.x);
    if (!std::isnan(s.x + s.width)) right_edge = std::max(right_edge, s.x + s.width);
    heights.push_back(s.height);
  }
  base::sort_floats_total(heights);
  // For an even count this is the upper of the two middle heights: 4, 5, 6, 7 gives 6.
  if (!heights.empty()) median_height = heights[heights.size() / 2];
}

SlurEnd anchor_slur_end(const SlurStaff& st, float x, float y, bool above, bool is_left) {
  const float sp = st.staff.space;
  // Distance from the curve's end towards the notes, positive on their side. As y runs down, an
  // end at 100 above a head at 108 gives 8.
  auto d = [&](float v) { return above ? v - y : y - v; };
  auto in_range = [&](float v) {
    const float dv = d(v);
    return st.style.near * sp < dv && dv <= sp * std::fmax(st.style.far, st.style.preset_mark_2);
  };
  auto stem_of = [&](std::size_t i) -> const StemEnd* {
    return i < st.stems.size() && st.stems[i] ? &*st.stems[i] : nullptr;
  };

  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < st.symbols.size(); ++i) {
    const StaffSymbol& h = st.symbols[i];
    if (!is_notehead(h.symbol)) continue;
    bool hit = std::fabs(x - (h.x + h.width / 2)) <= h.width && in_range(h.y);
    if (!hit) {
      const StemEnd* stem = stem_of(i);
      // The end may rest on a stem's tip instead of the head, but only where the stem points
      // towards the curve.
      hit = stem && (above ? stem->far_y < h.y : stem->far_y > h.y) && std::fabs(x - stem->x) <= h.width &&
            in_range(stem->far_y);
    }
    if (hit) found.push_back(i);
  }
  if (found.empty()) {
    for (const StaffSymbol& r : st.symbols)
      if (r.symbol.kind == SymbolKind::Rest && std::fabs(x - (r.x + r.width / 2)) <= r.width &&
          std::fabs(y - r.y) < 3 * sp)
        return end_of(SlurEnd::Kind::Rest);
    // A right end is open only past the last head and near the staff's right end; a left end need
    // only lie before the first head. On a staff without heads, the left test holds for any
    // ordinary x and the right one rests on the staff's end alone.
    if (!is_left)
      return end_of(x > st.right_edge && x > st.staff.x1 - 3 * sp ? SlurEnd::Kind::OpenRight : SlurEnd::Kind::Nowhere);
    return end_of(x < st.left_edge ? SlurEnd::Kind::OpenLeft : SlurEnd::Kind::Nowhere);
  }
  const StaffSymbol& b = st.symbols[found.front()];
  const StemEnd* b_stem = stem_of(found.front());
  for (std::size_t c : found) {
    const StaffSymbol& h = st.symbols[c];
    const StemEnd* c_stem = stem_of(c);
    // Heads of one chord share a stem, so stems are compared where both heads have one; otherwise
    // the head centres must nearly agree. Any head that fails leaves the end between notes.
    const bool together = b_stem && c_stem ? std::fabs(b_stem->x - c_stem->x) < 0.3f * sp &&
                                                 std::fabs(b_stem->far_y - c_stem->far_y) < 0.3f * sp
                                           : std::fabs((b.x + b.width / 2) - (h.x + h.width / 2)) < 0.3f * b.width;
    if (!together) return end_of(SlurEnd::Kind::Between);
  }
  // With a median height of 5, a head lower than 4 counts as a grace note. Only the first head
  // found is measured.
  if (b.height < 0.8f * st.median_height) return end_of(SlurEnd::Kind::Grace);
  base::sort_stable(found.begin(), found.end(), [&](std::size_t a, std::size_t c) {
    return std::fabs(st.symbols[a].y - y) < std::fabs(st.symbols[c].y - y);
  });
  SlurEnd out{SlurEnd::Kind::Anchors, {}};
  for (std::size_t c : found) {
    const StaffSymbol& h = st.symbols[c];
    out.anchors.push_back({(h.x + h.width / 2) / st.page_width, h.y / st.page_height});
  }
  return out;
}

std::vector<SlurPiece> read_slur_pieces(const SlurStaff& st, const std::vector<SlurCurve>& curves,
                                        const std::vector<PagePoint>& tuplet_numbers) {
  const float sp = st.staff.space;
  std::vector<SlurPiece> out;
  for (const SlurCurve& sc : curves) {
    const TieCurve& c = sc.curve;
    SlurPiece piece;
    // Compares how far the box rises above the higher end with how far it drops below the lower
    // one. Ends at 100 and 102 in a box from 90 to 103 give 10 against 1, so above; a draw counts
    // as below.
    piece.above = (std::fmin(sc.y_left, sc.y_right) - c.y0) > (c.y1 - std::fmax(sc.y_left, sc.y_right));
    // The tie reader gets this curve alone, so whatever it reports belongs to this curve.
    const StaffTies ties = read_ties(st.staff, st.symbols, {c}, st.style);
    piece.tie = !ties.incoming.empty() || !ties.pairs.empty() || !ties.outgoing.empty() || !ties.tied_in.empty();
    // A number must stand near the middle: for a curve 40 wide and a space of 5, less than 15 to
    // either side.
    const float cx = (c.x0 + c.x1) / 2, reach = (c.x1 - c.x0) * 0.25f + sp;
    for (const PagePoint& p : tuplet_numbers) {
      if (!(std::fabs(p.x - cx) < reach)) continue;
      // The height window lies mostly outside the bend, from three spaces beyond the curve to one
      // space within it.
      if (piece.above ? c.y0 - 3 * sp < p.y && p.y < c.y0 + sp : c.y1 - sp < p.y && p.y < c.y1 + 3 * sp)
        piece.tuplet = true;
    }
    piece.left = anchor_slur_end(st, c.x0, sc.y_left, piece.above, true);
    piece.right = anchor_slur_end(st, c.x1, sc.y_right, piece.above, false);
    piece.box = {c.x0 / st.page_width, c.y0 / st.page_height, c.x1 / st.page_width, c.y1 / st.page_height};
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {

std::vector<std::size_t> slur_piece_items(std::span<const StaffSymbol> symbols) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    if (symbols[i].symbol.kind == SymbolKind::SlurPiece) out.push_back(i);
  return out;
}

std::set<std::size_t> heads_with_slur_piece(std::span<const StaffSymbol> symbols, float s) {
  std::set<std::size_t> out;
  const std::vector<std::size_t> pieces = slur_piece_items(symbols);
  if (pieces.empty()) return out;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& h = symbols[i];
    if (!is_notehead(h.symbol)) continue;
    std::optional<float> before;
    for (const StaffSymbol& o : symbols)
      if (is_notehead(o.symbol) && std::fabs(o.y - h.y) < 0.3f * s && o.x < h.x - 0.5f * s &&
          (!before || o.x > *before))
        before = o.x;
    // With a space of 5 and the head at 100, an earlier head at 80 sets the limit to 72.5; without
    // one it is 70.
    const float limit = before ? *before - 1.5f * s : h.x - 6 * s;
    const bool slurred = std::any_of(pieces.begin(), pieces.end(), [&](std::size_t k) {
      const StaffSymbol& p = symbols[k];
      return limit < p.x && p.x < h.x + h.width + s && std::fabs(p.y - h.y) < 3.5f * s;
    });
    if (slurred) out.insert(i);
  }
  return out;
}

}  // namespace tolvarine::score_reader
