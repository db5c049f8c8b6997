#pragma once
// Plain lists of one page for the correction tools: its note heads, dots,
// flags and beams, the boxes of its accidentals, its open heads and its
// straight lines. Page fractions, as the page's primitives give them.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct ListedDot {
  float x = 0, y = 0, width = 0;
  friend bool operator==(const ListedDot&, const ListedDot&) = default;
};
struct ListedFlag {
  float x = 0, y = 0, width = 0;
  std::uint8_t count = 0;
  friend bool operator==(const ListedFlag&, const ListedFlag&) = default;
};

struct PageSymbolLists {
  std::vector<FracPoint> heads;  // centres of Head and Note glyphs
  std::vector<ListedDot> dots;
  std::vector<ListedFlag> flags;
  std::vector<FracQuad> beam_quads;  // the filled four-point shapes read as beams
};

struct AccidentalBox {
  std::size_t staff = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  FracPoint origin;
  std::uint8_t kind = 0;  // Sharp 0, Flat 1, Natural 2, DoubleSharp 3, DoubleFlat 4
  friend bool operator==(const AccidentalBox&, const AccidentalBox&) = default;
};

struct PageSegment {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const PageSegment&, const PageSegment&) = default;
};

// A glyph of the page read as a music symbol on a staff: the staff (an index
// into the page pass's staves, which run top to bottom like the reading's),
// the glyph (an index into the primitives' glyphs) and what it was read as.
struct ClassifiedGlyph {
  std::size_t staff = 0;
  std::size_t glyph = 0;
  GlyphSymbol symbol;
  friend bool operator==(const ClassifiedGlyph&, const ClassifiedGlyph&) = default;
};

PageSymbolLists sort_page_symbols(const PagePrimitives& page);
// The page's glyphs read as music symbols on a staff, in glyph order;
// unknown and ignored glyphs are left out.
std::vector<ClassifiedGlyph> classified_glyphs(const PagePrimitives& page);
std::vector<AccidentalBox> symbol_boxes(const PagePrimitives& page);
// The box of an accidental of `kind` with its origin at `origin`, `width`
// wide (0: as wide as the music font's), on a staff `space` high (fractions
// of the page's height); `ratio` is the page's width over its height.
std::optional<AccidentalBox> accidental_box(std::size_t staff, FracPoint origin, float width, float space, float ratio,
                                            AccidentalKind kind);
// The centres of the open heads: half, whole, breve and hollow diamond.
std::vector<FracPoint> selected_head_centres(const PagePrimitives& page);
// A head of those kinds.
bool is_open_head(HeadKind kind);
// The horizontal lines, then the vertical ones.
std::vector<PageSegment> join_segments(const PagePrimitives& page);

}  // namespace tolvarine::score_reader
