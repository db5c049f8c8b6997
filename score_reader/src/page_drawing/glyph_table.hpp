#pragma once
// The generated glyph outline table (data/glyph_outlines_data.cpp): every
// glyph's commands stand one after another in kGlyphCommands.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"

namespace tolvarine::score_reader {

struct GlyphRow {
  std::uint32_t code_point = 0;
  std::uint16_t first = 0;  // index into kGlyphCommands
  std::uint16_t count = 0;
};

extern const PathCommand kGlyphCommands[];
extern const std::size_t kGlyphCommandCount;
extern const GlyphRow kGlyphRows[];  // ascending code points
extern const std::size_t kGlyphRowCount;

// The outline's box in font units (x min, y min, x max, y max), curve
// control points included; none without an outline.
std::optional<std::array<std::int16_t, 4>> glyph_box_units(std::uint32_t code_point);

}  // namespace tolvarine::score_reader
