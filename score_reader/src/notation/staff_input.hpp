#pragma once
// What the staff reader is handed for one staff: its box, its classified
// symbols, the page's vertical strokes and beams. Page units, y downward;
// every tolerance in spaces is that multiple of the staff's `space`.

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "pdf/vertical_lines.hpp"  // StemLine: a vertical stroke (x, top, bottom)
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// The box of one staff.
struct StaffGeometry {
  float top = 0;             // y of the top line
  float bottom = 0;          // y of the bottom line
  float x0 = 0;              // left end of the lines
  float x1 = 0;              // right end of the lines
  float space = 0;           // distance between two lines
  bool single_line = false;  // found from one line, `top` and `bottom` two spaces from it
};

// A classified glyph of the staff.
struct StaffSymbol {
  float x = 0;  // left edge
  float width = 0;
  float y = 0;  // vertical centre
  float height = 0;
  float anchor = 0;  // offset from x of a notehead's right stem attachment; none when not positive
  GlyphSymbol symbol;

  friend bool operator==(const StaffSymbol&, const StaffSymbol&) = default;

  float centre_x() const { return x + width * 0.5f; }
  float right() const { return x + width; }
  // Where a stem on the notehead's right side attaches.
  float right_stem_point() const { return anchor > 0 ? x + anchor : x + width; }
  // The distance from `sx` to the nearer of the two right edges a notehead
  // offers a stem: x + width, and x + anchor when the anchor is positive.
  float right_edge_distance(float sx) const {
    const float plain = std::fabs(sx - (x + width));
    return anchor > 0 ? std::fmin(plain, std::fabs(sx - (x + anchor))) : plain;
  }
};

// The one notehead test of the staff reader: a Head or a Note glyph.
inline bool is_notehead(const GlyphSymbol& s) { return s.kind == SymbolKind::Head || s.kind == SymbolKind::Note; }

// How many of the symbols are noteheads: the room the lists of a staff's
// heads are made once.
inline std::size_t notehead_count(std::span<const StaffSymbol> symbols) {
  std::size_t n = 0;
  for (const StaffSymbol& s : symbols) n += is_notehead(s.symbol) ? 1 : 0;
  return n;
}

// The indices of the noteheads among the symbols, in order: the list the
// passes that look for an accidental's or a stroke's head walk.
inline std::vector<std::size_t> notehead_indices(std::span<const StaffSymbol> symbols) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    if (is_notehead(symbols[i].symbol)) out.push_back(i);
  return out;
}

// A beam of the page: the centre line between its two ends.
struct BeamLine {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float thickness = 0;

  // The beam's y over x, linear between its ends (their mean for a beam of no width).
  float y_at(float x) const {
    if (std::fabs(x1 - x0) < 0.001f) return (y0 + y1) / 2;
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
  }
  // Whether the beam reaches over x, half a page unit beyond its ends included.
  bool spans(float x) const { return x0 - 0.5f <= x && x <= x1 + 0.5f; }
};

// The smallest x of the Head and Rest symbols; the largest finite float when
// there is none.
inline float first_note_x(std::span<const StaffSymbol> symbols) {
  float first = std::numeric_limits<float>::max();
  for (const StaffSymbol& s : symbols)
    if ((s.symbol.kind == SymbolKind::Head || s.symbol.kind == SymbolKind::Rest) && s.x < first) first = s.x;
  return first;
}

}  // namespace tolvarine::score_reader
