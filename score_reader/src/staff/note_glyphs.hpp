#pragma once
// Note glyphs: fonts that draw a notehead with its stem and flags in one
// glyph. The staff reader wants the three apart.

#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "pdf/vertical_lines.hpp"

namespace tolvarine::score_reader {

struct SplitNotes {
  std::vector<StaffSymbol> symbols;
  std::vector<StemLine> strokes;  // the given strokes, then one stem per note glyph
};

// Every Note symbol becomes a Head of its head kind with the same box and a
// stem 3.5 spaces long (at its right edge less 0.05 space going up, at its
// left edge plus 0.05 space going down); a flagged note is followed by a
// Flag symbol at the stem's x and far end. Other symbols are kept in order
// (a list without notes, the most, is handed back as it came). The stems are
// added to `strokes`, handed over whole (the page's strokes).
SplitNotes add_missing_stems(std::vector<StaffSymbol> symbols, std::vector<StemLine> strokes, float space);

}  // namespace tolvarine::score_reader
