#include "staff/clefs.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/base/rounding.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

namespace {

bool is_clef(const StaffSymbol& s, ClefKind kind) { return s.symbol.kind == SymbolKind::Clef && s.symbol.clef == kind; }

bool contains(const std::vector<std::size_t>& list, std::size_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// A G or F clef with its octave mark below or above it.
ClefMark mark_of(const StaffSymbol& s, std::size_t index, const StaffGeometry& g, const std::vector<std::size_t>& below,
                 const std::vector<std::size_t>& above) {
  if (s.symbol.kind == SymbolKind::PercussionClef)
    return g.single_line ? ClefMark{s.x, Clef::PercussionOneLine, 30, 4} : ClefMark{s.x, Clef::Percussion, 32, 2};
  switch (s.symbol.clef) {
    case ClefKind::G:
      if (contains(below, index)) return {s.x, Clef::G8vb, 25, 2};
      if (contains(above, index)) return {s.x, Clef::G8va, 39, 2};
      return {s.x, Clef::G, 32, 2};
    case ClefKind::F:
      if (contains(above, index)) return {s.x, Clef::F8va, 31, 6};
      return {s.x, Clef::F, 24, 6};
    case ClefKind::G8vb: return {s.x, Clef::G8vb, 25, 2};
    case ClefKind::G8va: return {s.x, Clef::G8va, 39, 2};
    case ClefKind::G15ma: return {s.x, Clef::G15ma, 46, 2};
    case ClefKind::F8vb: return {s.x, Clef::F8vb, 17, 6};
    case ClefKind::F8va: return {s.x, Clef::F8va, 31, 6};
    case ClefKind::C: return {s.x, Clef::C, 28, base::round_to_i32((g.bottom - s.y) / (0.5 * g.space))};
    case ClefKind::Percussion: return {s.x, Clef::Percussion, 32, 2};
    case ClefKind::PercussionOneLine: return {s.x, Clef::PercussionOneLine, 30, 4};
  }
  return {s.x, Clef::G, 32, 2};
}

// Where a clef starts to apply. A clef change drawn over the heads of the
// chord it stands before (MuseScore sets one at a bar's start so, its left
// edge at the chord's, the heads reaching as far left or further) applies
// from just before those heads; a clef set after a note starts past that
// head's centre.
float clef_start(std::span<const StaffSymbol> symbols, const StaffSymbol& clef, float space) {
  float start = clef.x;
  for (const StaffSymbol& h : symbols)
    if (is_notehead(h.symbol) && h.x <= clef.x + 0.01f * space && clef.x < h.centre_x())
      start = std::min(start, h.x - 0.05f * space);
  return start;
}

}  // namespace

float typical_head_height(std::span<const StaffSymbol> symbols) {
  std::vector<float> heights = tie_head_heights(symbols);
  // A head of no number height (a damaged page) has no height to count.
  std::erase_if(heights, [](float h) { return std::isnan(h); });
  if (heights.empty()) return 0;
  base::sort_stable(heights.begin(), heights.end(), [](float a, float b) { return base::total_less(a, b); });
  // Grace and cue heads, under 0.8 of a full head, may outnumber the full
  // heads of a staff: the median is taken over the full heads alone (over
  // all, where heights below zero leave none at 0.8 of the tallest).
  const float full = 0.8f * heights.back();
  const auto first_full = std::find_if(heights.begin(), heights.end(), [&](float h) { return h >= full; });
  const std::size_t from = first_full == heights.end() ? 0 : static_cast<std::size_t>(first_full - heights.begin());
  return heights[from + (heights.size() - from) / 2];
}

ClefReading read_clefs(std::span<const StaffSymbol> symbols, const StaffGeometry& g, std::span<std::uint8_t> claimed) {
  const float s = g.space;
  ClefReading out;
  out.typical_head_height = typical_head_height(symbols);
  auto claim = [&](std::size_t i) {
    if (i < claimed.size()) claimed[i] = 1;
  };
  // The first clef of the kinds asked for whose centre lies within `reach` of x.
  auto first_clef = [&](bool with_f, float x, float reach) -> std::optional<std::size_t> {
    for (std::size_t c = 0; c < symbols.size(); ++c)
      if ((is_clef(symbols[c], ClefKind::G) || (with_f && is_clef(symbols[c], ClefKind::F))) &&
          std::fabs(symbols[c].centre_x() - x) < reach)
        return c;
    return std::nullopt;
  };
  std::vector<std::size_t> below, above;
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    const StaffSymbol& m = symbols[k];
    if (m.symbol.kind == SymbolKind::ClefOctave) {
      const bool over = m.y < g.top;
      if (auto c = first_clef(over, m.centre_x(), 1.5f * s)) (over ? above : below).push_back(*c);
      claim(k);
      continue;
    }
    if (m.symbol.kind != SymbolKind::Digit || m.height >= 0.8f * out.typical_head_height) continue;
    const float y1 = m.y;
    const bool eight = m.symbol.number == 8;
    if (auto c = first_clef(false, m.centre_x(), s); eight && c && g.bottom < y1 && y1 < g.bottom + 3.5f * s) {
      below.push_back(*c);
      claim(k);
      continue;
    }
    if (auto c = first_clef(true, m.centre_x(), s); eight && c && g.top - 3.5f * s < y1 && y1 < g.top) {
      const bool alone = std::none_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& o) {
        return &o != &m && o.symbol.kind != SymbolKind::Clef && std::fabs(o.y - y1) < 0.6f * s &&
               std::fabs(o.centre_x() - m.centre_x()) < 1.2f * s;
      });
      if (alone) {
        above.push_back(*c);
        claim(k);
        continue;
      }
    }
    // A small number beside a notehead (a fingering or a tuplet number).
    const bool beside_head = std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
      return is_notehead(h.symbol) && std::fabs(y1 - h.y) < 1.5f * s && h.x - 1.8f * s < m.centre_x() &&
             m.centre_x() < h.x + h.width + 1.8f * s;
    });
    if (beside_head) claim(k);
  }
  for (std::size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].symbol.kind == SymbolKind::Clef || symbols[k].symbol.kind == SymbolKind::PercussionClef) {
      ClefMark mark = mark_of(symbols[k], k, g, below, above);
      // A clef drawn left of the start of the staff's lines (abcm2ps sets a
      // line's clefs so, a C clef off its line, where the line opens with an
      // ending after a page break) stands on none of them: which clef it is
      // stays unknown.
      if (symbols[k].centre_x() < g.x0) mark.clef.reset();
      mark.x = clef_start(symbols, symbols[k], s);
      out.marks.push_back(mark);
    }
  return out;
}

std::optional<std::int32_t> step_under_clef(std::span<const ClefMark> clefs, float reference_y, float staff_space,
                                            float x, float y) {
  for (auto it = clefs.rbegin(); it != clefs.rend(); ++it) {
    if (!(it->x < x)) continue;
    if (!it->clef) return std::nullopt;
    const double q = std::round(static_cast<double>(reference_y - y) / (0.5 * staff_space));
    std::int64_t r = 0;
    if (std::isnan(q)) r = 0;
    else if (q >= 2147483647.0) r = std::numeric_limits<std::int32_t>::max();
    else if (q <= -2147483648.0) r = std::numeric_limits<std::int32_t>::min();
    else r = static_cast<std::int64_t>(q);
    const std::int64_t v = std::int64_t{it->line_step} - it->line_position + r;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  }
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
