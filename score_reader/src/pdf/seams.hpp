#pragma once
// Services that other parts of the score reader provide. Their stand-in
// definitions live in seams.cpp until those parts are merged.

#include <array>
#include <vector>

#include "tolvarine/score_reader/page_primitives.hpp"

namespace tolvarine::score_reader {

// Whether a page's filled shapes are the path-drawn glyphs of abcm2ps
// (outline matching). Stand-in: never.
bool looks_like_abcm2ps_page(const std::vector<ShapeRecord>& shapes, std::array<float, 2> page_size);

}  // namespace tolvarine::score_reader

#include <cstdint>
#include <string_view>

#include "tolvarine/score_reader/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// The character table of the Finale-era music fonts (Maestro layout, with
// Opus and Helsinki variants), from the marks reader. Stand-in: Unknown.
GlyphSymbol legacy_font_symbol(std::string_view lower_font_name, bool opus_or_helsinki,
                               std::string_view font_name, std::uint32_t code, std::uint32_t ch);

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {

struct TextGlyph;
// The scene's classifier of a shown glyph (with its width corrections for a
// few fonts). Stand-in: the override marker, then classify_text_glyph.
GlyphSymbol classify_shown_glyph(const TextGlyph& glyph);

}  // namespace tolvarine::score_reader
