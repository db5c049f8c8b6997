#pragma once
// Music symbols printed as filled or stroked paths, once the music-font
// family of a page's path-drawn shapes is known: three shape rules, the
// family's outline templates, and a few rules for accidentals the templates
// miss; and whether an accidental-looking shape belongs to a note at all.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct OutlineMatch {
  std::string family;  // the template font that matched; empty for a shape rule
  float offset = 0;    // vertical offset of the symbol's reference point, points
  float score = 0;     // confidence
  GlyphSymbol symbol;
  friend bool operator==(const OutlineMatch&, const OutlineMatch&) = default;
};

// The best template of `family` (every template when it is empty).
std::optional<OutlineMatch> match_family_templates(const ShapeRecord& shape, float page_width, float page_height,
                                                   float space, std::string_view family);

// `page_width`, `page_height` in points; `space` and `staff_top` (points)
// of the shape's staff; `family` the page's outline family.
std::optional<OutlineMatch> classify_outline_glyph(const ShapeRecord& shape, float page_width, float page_height,
                                                   float space, float staff_top, std::string_view family);

bool stray_outline_accidental(const ShapeRecord& accidental, std::span<const ShapeRecord> shapes, float page_width,
                              float page_height, float space, float staff_top, std::string_view family);

// A path-drawn shape against the templates of a music font, or by the shape
// rules and every template without one.
std::optional<GlyphSymbol> classify_outline(const ShapeRecord& shape, float page_width, float page_height, float space,
                                            float staff_top, std::optional<std::string_view> music_font);

}  // namespace tolvarine::score_reader
