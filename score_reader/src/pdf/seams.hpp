#pragma once
// Services of the score reader that the page reader calls: its bridges to
// the font programs (font_services.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct TextGlyph;
// The scene's classifier of a shown glyph (with its width corrections for a
// few fonts): apply_override_marker (symbols/shown_glyphs.cpp).
GlyphSymbol classify_shown_glyph(const TextGlyph& glyph);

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
// The embedded program's outline of one shown code, from the score's font
// program cache; none when the font has no usable program or lacks the code,
// and when the page has spent its outline work (which this counts).
std::optional<PlacedGlyphOutline> shown_glyph_outline(PageContext& ctx, const PdfFont& font, std::uint32_t shown_code,
                                                      const std::optional<std::string>& glyph_name,
                                                      std::uint32_t unicode, const OutlinePlacement& at);
// The glyph-prints table's replacement for a glyph left unknown: the glyph
// with the print's code, Unicode value and glyph name, when it classifies as
// the print's symbol.
std::optional<TextGlyph> lookup_glyph_print(const TextGlyph& glyph, std::uint64_t fingerprint);

}  // namespace tolvarine::score_reader
