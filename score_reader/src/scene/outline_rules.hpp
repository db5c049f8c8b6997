#pragma once
// Fixed rules for path-drawn shapes that no music font explains: heads,
// dots and bars by size and contour count; rests, flags and the tuplet 3 by
// fill pattern, and the shapes set aside as no notes (some rules for
// LilyPond and MuseScore pages only); whole and half rests drawn as plain
// filled rectangles.

#include <optional>
#include <span>
#include <string_view>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// (min_width, min_height) of a head in spaces: (1.15, 0.85) for iText pages,
// (1.15, 0.95) for cairo or Skia pages, (1.2, 0.95) for others.
GlyphSymbol outline_rule(const ShapeRecord& shape, float sx, float sy, float space, float min_width, float min_height);
GlyphSymbol outline_rule_engraver(const ShapeRecord& shape, float sx, float sy, const StaffLines& staff,
                                  const EngraverProfile& profile);

struct PointBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct PointStroke {
  float x = 0, y0 = 0, y1 = 0;
};
// `preset` 0, 1 or 2 picks the size limits; box and strokes in points.
std::optional<RestKind> filled_rectangle_rest(int preset, const PointBox& box, const StaffLines& staff,
                                              std::span<const PointStroke> strokes);

}  // namespace tolvarine::score_reader
