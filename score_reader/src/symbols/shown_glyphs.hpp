#pragma once
// The notation symbol of a glyph the page shows as text: the user's override
// marker first, then the repairs of a few fonts whose encodings the general
// classifier cannot read, then the general classifier; and the symbol of a
// glyph left unknown that also exists as a filled outline on a staff.

#include <optional>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

GlyphSymbol apply_override_marker(const TextGlyph& glyph);

// The music font a glyph's font name stands for, for its outline templates.
std::optional<std::string_view> path_glyph_music_font(std::string_view font_name);

// `outline` in page fractions, scaled by `sx` and `sy` (the page size in
// points); `space` and `staff_top` of the staff the glyph was placed on.
std::optional<GlyphSymbol> classify_path_glyph(const ShapeRecord& outline, float sx, float sy, float space,
                                               float staff_top, std::string_view font_name);

}  // namespace tolvarine::score_reader
