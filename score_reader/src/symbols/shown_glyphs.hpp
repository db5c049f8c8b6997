#pragma once
// The notation symbol of a glyph the page shows as text: the user's override
// marker first, then the repairs of a few fonts whose encodings the general
// classifier cannot read, then the general classifier; and the symbol of a
// glyph left unknown that also exists as a filled outline on a staff.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

GlyphSymbol apply_override_marker(const TextGlyph& glyph);
// The classifier of a shown glyph the page reader and the scene use: the
// override marker first (apply_override_marker).
GlyphSymbol classify_shown_glyph(const TextGlyph& glyph);

struct PdfFont;
struct PageContext;
class FontProgramCache;

// The font programs of the page's document, made on the first outline read
// (the document's lock held, as through the whole page).
FontProgramCache* document_font_programs(PageContext& ctx);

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
// The embedded program's outline of one shown code, from the document's font
// program cache; none when the font has no usable program or lacks the code,
// and when the page has spent its outline work (which this counts).
std::optional<PlacedGlyphOutline> shown_glyph_outline(PageContext& ctx, const PdfFont& font, std::uint32_t shown_code,
                                                      const std::optional<std::string>& glyph_name,
                                                      std::uint32_t unicode, const OutlinePlacement& at);
// The glyph-prints table's replacement for a glyph left unknown: the glyph
// with the print's code, Unicode value and glyph name, when it classifies as
// the print's symbol.
std::optional<TextGlyph> lookup_glyph_print(const TextGlyph& glyph, std::uint64_t fingerprint);

// The music font a glyph's font name stands for, for its outline templates.
std::optional<std::string_view> path_glyph_music_font(std::string_view font_name);

// `outline` in page fractions, scaled by `sx` and `sy` (the page size in
// points); `space` and `staff_top` of the staff the glyph was placed on.
std::optional<GlyphSymbol> classify_path_glyph(const ShapeRecord& outline, float sx, float sy, float space,
                                               float staff_top, std::string_view font_name);

}  // namespace tolvarine::score_reader
