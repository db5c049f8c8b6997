#pragma once
// What a printed page draws, as the transposed renderer needs it: its
// straight segments, its printed accidentals, its music glyphs read on their
// staves, its texts, slurs and ties, digits and circled digits, the ink of
// its ornaments, and the thickness of its staff lines, ledger lines and
// stems. Positions are page-normalised; thicknesses are fractions of the
// page height.

#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/page/products.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::core::transpose {

// A music glyph read on a staff: x0 its origin, x1 the origin plus its
// width, y the origin's height, size its font size.
struct PageItem {
  std::uint64_t staff = 0;
  float x0 = 0, x1 = 0, y = 0;
  score_reader::GlyphSymbol symbol;
  float size = 0;
  friend bool operator==(const PageItem&, const PageItem&) = default;
};

struct DigitBox {
  std::uint64_t glyph = 0;  // into the page's glyphs
  std::uint8_t digit = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const DigitBox&, const DigitBox&) = default;
};

// A printed ornament (a trill, mordent or turn over or under its note): its
// glyph, its staff, its kind and the box of its ink.
struct OrnamentBox {
  std::uint64_t glyph = 0;  // into the page's glyphs
  std::uint64_t staff = 0;
  score_reader::OrnamentKind kind = score_reader::OrnamentKind::Trill;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const OrnamentBox&, const OrnamentBox&) = default;
};

// The music font's sign of an ornament kind (its SMuFL code point).
constexpr std::uint32_t ornament_code(score_reader::OrnamentKind kind) {
  switch (kind) {
    case score_reader::OrnamentKind::Trill: return 0xE566;
    case score_reader::OrnamentKind::Prall: return 0xE56C;
    case score_reader::OrnamentKind::Mordent: return 0xE56D;
    case score_reader::OrnamentKind::Turn: return 0xE567;
    case score_reader::OrnamentKind::ReverseTurn: return 0xE568;
  }
  return 0xE566;
}

// A printed slur or tie: its ends and its outline sampled across its run.
struct PageCurve {
  score_reader::Arc arc;
  std::vector<score_reader::ProfileSample> samples;
  base::Point start() const { return {arc.box.left, arc.y_left}; }
  base::Point end() const { return {arc.box.right, arc.y_right}; }
};

struct PageGeometry {
  std::vector<score_reader::PageSegment> segments;        // horizontal, then vertical
  std::vector<score_reader::AccidentalBox> symbol_boxes;  // the printed accidentals
  score_reader::PageSymbolLists symbol_positions;         // heads, dots, flags, beams
  std::vector<base::Point> item_positions;                // centres of open heads
  std::vector<PageItem> page_items;                       // by x0
  std::vector<score_reader::PageText> texts;
  std::vector<PageCurve> curves;
  std::vector<DigitBox> digit_boxes;
  std::vector<base::Rect> circled_digit_boxes;
  std::vector<OrnamentBox> ornament_boxes;
  std::optional<float> staff_line_thickness;
  std::optional<float> ledger_line_thickness;
  std::optional<float> stem_thickness;
  float aspect = 1;  // width over height
};

PageGeometry derive_page_geometry(const score_reader::PagePrimitives& primitives);
// The geometry of a page of the PDF; an empty one for a page that cannot be read.
PageGeometry read_page_geometry(const score_reader::PdfScore& pdf, std::size_t page_index);

// The median of the positive values (the upper middle one of an even
// count); none without a positive value.
std::optional<float> positive_median(std::vector<float> values);

}  // namespace tolvarine::core::transpose
