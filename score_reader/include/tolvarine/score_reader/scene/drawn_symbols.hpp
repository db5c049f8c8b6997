#pragma once
// The music symbols of a page that no font glyph shows, as the staff reader
// takes them: glyphs drawn as paths (abcm2ps draws its clefs, accidentals,
// heads, rests, flags and dots so; the flags of one stem stacked as shapes
// are one flag of their count), rests filled as rectangles and words that
// stand for symbols (a time signature set in a text font). Page fractions.

#include <cstddef>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct DrawnSymbol {
  std::size_t staff = 0;  // the staves top to bottom, as the reading's
  float x0 = 0, x1 = 0;   // left and right edges
  // Where the glyph of a music font would have its origin: an accidental's
  // or a clef's line, a digit's baseline, a head's middle.
  float y = 0;
  float size = 0;  // four staff spaces, the em of the staff's music font
  GlyphSymbol symbol;
  friend bool operator==(const DrawnSymbol&, const DrawnSymbol&) = default;
};

// The page's drawn symbols, staff by staff, each staff's left to right;
// unknown and ignored ones are left out.
std::vector<DrawnSymbol> drawn_symbols(const PagePrimitives& page);

}  // namespace tolvarine::score_reader
