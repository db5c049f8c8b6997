#include "staff/bar_lines.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "pdf/name_text.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// A notehead of `symbols` that sits at the end y of a stroke at x, on its left
// edge or its nearer right edge (tolerances in `space`).
bool head_at_stroke_end(std::span<const StaffSymbol> symbols, float x, float end_y, float space) {
  return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
    return is_notehead(h.symbol) && std::fabs(h.y - end_y) < 0.7f * space &&
           (std::fabs(x - h.x) < 0.35f * space || h.right_edge_distance(x) < 0.35f * space);
  });
}

// A head of any shape: a cross, a triangle or a slash has its stem too.
bool shaped_or_plain_head(const GlyphSymbol& s) {
  return is_notehead(s) || s.kind == SymbolKind::XHead || s.kind == SymbolKind::SlashHead;
}

void sort_total(std::vector<float>& xs) {
  base::sort_stable(xs.begin(), xs.end(), [](float a, float b) { return base::total_less(a, b); });
}

}  // namespace

BarLineHint bar_line_hint(const EngraverProfile& engraver, std::optional<std::string_view> music_font,
                          bool neighbours_share_system) {
  if (!music_font) return BarLineHint::NoExactSpan;
  const std::string lower = name_text::lower(*music_font);
  if (!lower.starts_with("opus") && !lower.starts_with("helsinki")) return BarLineHint::NoExactSpan;
  return engraver.single_staves_printed_wide() && !neighbours_share_system ? BarLineHint::WideHalfHeads
                                                                           : BarLineHint::Plain;
}

bool touches_note_head(const StaffGeometry& staff, std::span<const StaffSymbol> symbols,
                       std::span<const StemLine> strokes, BarLineHint hint, float x, float top, float bottom) {
  const float s = staff.space;
  const bool spans_exactly = hint != BarLineHint::NoExactSpan && std::fabs(top - staff.top) < 0.1f * s &&
                             std::fabs(bottom - staff.bottom) < 0.1f * s;
  const bool wide_half_heads = hint == BarLineHint::WideHalfHeads &&
                               (bottom > staff.bottom + 0.3f * s || top < staff.top - 0.3f * s);
  const GlyphSymbol half = GlyphSymbol::head_of(HeadKind::Half);
  const float end_reach = 0.7f * s, edge_reach = 0.35f * s;
  // Both ends in one pass: what follows a head at either end is the same.
  for (const StaffSymbol& h : symbols) {
    if (!shaped_or_plain_head(h.symbol) || !(std::fabs(h.y - top) < end_reach || std::fabs(h.y - bottom) < end_reach))
      continue;
    if (std::fabs(x - h.x) < edge_reach) return true;
    const float window = wide_half_heads && h.symbol == half ? 0.45f * s : 0.35f * s;
    if (!(h.right_edge_distance(x) < window)) continue;
    if (!spans_exactly) return true;
    // A stroke spanning the staff exactly beside a head that has its own up
    // stem further left is a bar line after a chord, not that chord's stem.
    const bool own_up_stem = std::any_of(strokes.begin(), strokes.end(), [&](const StemLine& o) {
      return o.x > h.centre_x() && o.x < x - 0.2f * s && std::fabs(o.bottom - h.y) < 0.3f * s && o.top < h.y - 1.5f * s;
    });
    if (!own_up_stem) return true;
  }
  return false;
}

std::vector<float> find_staff_bar_lines(std::size_t staff, std::span<const StaffGeometry> staves,
                                        std::span<const std::vector<StaffSymbol>> symbols,
                                        std::span<const StemLine> strokes, BarLineHint hint) {
  if (staff >= staves.size()) return {};
  const StaffGeometry& g = staves[staff];
  const float s = g.space;
  const float t = g.single_line ? 1.3f * s : 0.3f * s;
  // Of the staff's own symbols only its heads can touch a stroke: they are
  // picked out once for all its strokes.
  std::vector<StaffSymbol> own;
  if (staff < symbols.size())
    std::copy_if(symbols[staff].begin(), symbols[staff].end(), std::back_inserter(own),
                 [](const StaffSymbol& h) { return shaped_or_plain_head(h.symbol); });
  // An end within half a space of a staff line of the page is a bar line's,
  // whatever notehead of a neighbour staff stands there.
  auto at_staff_line = [&](float y) {
    return std::any_of(staves.begin(), staves.end(), [&](const StaffGeometry& o) {
      return std::fabs(y - o.top) < 0.5f * o.space || std::fabs(y - o.bottom) < 0.5f * o.space;
    });
  };
  // A bar line stands past the first space of the staff's lines, up to a
  // unit past their end, and spans them to within t: the bounds once.
  const float left = g.x0 + s, right = g.x1 + 1.0f, top = g.top + t, bottom = g.bottom - t;
  std::vector<float> found;
  for (const StemLine& k : strokes) {
    if (!(k.x > left && k.x < right)) continue;
    if (!(k.top <= top && k.bottom >= bottom)) continue;
    if (touches_note_head(g, own, strokes, hint, k.x, k.top, k.bottom)) continue;
    // The ends away from every staff line, asked once for all the staves.
    const bool top_free = !at_staff_line(k.top), bottom_free = !at_staff_line(k.bottom);
    bool cross_staff_stem = false;
    for (std::size_t o = 0; o < symbols.size() && !cross_staff_stem && (top_free || bottom_free); ++o) {
      if (o == staff || symbols[o].empty()) continue;
      cross_staff_stem = (top_free && head_at_stroke_end(symbols[o], k.x, k.top, s)) ||
                         (bottom_free && head_at_stroke_end(symbols[o], k.x, k.bottom, s));
    }
    if (!cross_staff_stem) found.push_back(k.x);
  }
  sort_total(found);
  // Of a run of close strokes (a double or final bar line) the rightmost stays.
  std::vector<float> bars;
  bars.reserve(found.size());
  for (float x : found) {
    if (!bars.empty() && x - bars.back() < 1.5f * s) bars.back() = x;
    else bars.push_back(x);
  }
  if (bars.empty() || g.x1 - bars.back() > 1.5f * s) bars.push_back(g.x1);
  return bars;
}

std::vector<bool> join_bar_lines_across_gaps(std::span<const StaffGeometry> staves,
                                             std::span<const std::vector<StaffSymbol>> symbols,
                                             std::span<const StemLine> strokes,
                                             std::span<std::vector<float>> bar_lines) {
  std::vector<bool> joined(staves.size(), false);
  const std::size_t n = std::min(staves.size(), bar_lines.size());
  auto heads_of = [&](std::size_t i) {
    return i < symbols.size() ? std::span<const StaffSymbol>(symbols[i]) : std::span<const StaffSymbol>();
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const StaffGeometry& up = staves[i];
    const StaffGeometry& low = staves[i + 1];
    if (!(up.bottom < low.top)) continue;
    const float m = std::isnan(low.space) ? up.space : std::min(up.space, low.space);
    const float left = std::max(up.x0, low.x0);
    const float right = std::min(up.x1, low.x1);
    std::vector<float> gap_strokes;
    const float reach = 0.3f * m, from = left + m, to = right - m, gap_top = up.bottom, gap_bottom = low.top;
    for (const StemLine& k : strokes) {
      if (!(std::fabs(k.top - gap_top) <= reach && std::fabs(k.bottom - gap_bottom) <= reach)) continue;
      if (!(k.x > from && k.x < to)) continue;
      bool stem = false;
      for (std::size_t st : {i, i + 1}) {
        const float sp = staves[st].space;
        for (float end : {k.top, k.bottom}) stem = stem || head_at_stroke_end(heads_of(st), k.x, end, sp);
      }
      if (!stem) gap_strokes.push_back(k.x);
    }
    for (std::size_t target : {i, i + 1}) {
      std::vector<float>& list = bar_lines[target];
      const float s = staves[target].space;
      std::vector<float> merged = list;
      for (float x : gap_strokes)
        if (std::none_of(list.begin(), list.end(), [&](float b) { return std::fabs(x - b) < 1.5f * s; }))
          merged.push_back(x);
      if (merged.size() == list.size()) continue;
      sort_total(merged);
      // Of a close run the leftmost stays.
      std::vector<float> thinned;
      for (float x : merged)
        if (thinned.empty() || x - thinned.back() >= 1.5f * s) thinned.push_back(x);
      list = std::move(thinned);
      joined[target] = true;
    }
  }
  return joined;
}

}  // namespace tolvarine::score_reader
