#pragma once
// Services that other parts of the score reader provide. Their stand-in
// definitions live in seams.cpp until those parts are merged.

#include <array>
#include <optional>
#include <string>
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

namespace tolvarine::score_reader {

struct PdfFont;
struct PageContext;

// Where a glyph stands in its text run: the page point of text-space (t, v)
// in em is o + s (t d + v u); `tfs` is the unscaled font size.
struct OutlinePlacement {
  float pos = 0, s = 0, tfs = 0;
  float dx = 0, dy = 0, ux = 0, uy = 0, ox = 0, oy = 0;
};
struct PlacedGlyphOutline {
  std::optional<ShapeRecord> shape;  // the outline placed on the page
  std::uint64_t fingerprint = 0;     // glyph_fingerprint of the outline
};
// The embedded program's outline of one shown code (font programs and
// outlines). Stand-in: none.
std::optional<PlacedGlyphOutline> shown_glyph_outline(const PageContext& ctx, const PdfFont& font,
                                                      std::uint32_t shown_code,
                                                      const std::optional<std::string>& glyph_name,
                                                      std::uint32_t unicode, const OutlinePlacement& at);
// The glyph-prints table's replacement for a glyph left unknown. Stand-in: none.
std::optional<TextGlyph> lookup_glyph_print(const TextGlyph& glyph, std::uint64_t fingerprint);

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {

// The music font whose glyph prints these fingerprints match (font
// identification by prints). Stand-in: none.
std::optional<std::string> identify_font_by_prints(const std::vector<std::uint64_t>& fingerprints);

}  // namespace tolvarine::score_reader
