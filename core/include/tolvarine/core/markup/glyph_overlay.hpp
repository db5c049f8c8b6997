#pragma once
// Two page overlays drawn over a read score: the glyphs the score reader
// could not name (outlined by the painter, listed by the bar fixer), and the
// four-point pieces the painter fills a transposed staff's outlines with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/records/values.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::core {

// A glyph override as the user's symbol overrides keep it: the reader's
// override and, when it is limited to one score, that score's document key
// (the SHA-256 of the PDF bytes in 64 lower-case hexadecimal digits).
struct ScoreGlyphOverride {
  score_reader::GlyphOverride glyph;
  std::optional<std::string> document_key;
};

// An unrecognised glyph of a page: its font and code as the page reader
// records them, its box in page fractions (x0 left, y0 top) and the print of
// its outline (0 without one), which a glyph correction names it by.
struct UnrecognisedGlyph {
  std::string font;
  std::uint64_t code = 0;
  score_reader::FracRect box;
  std::uint64_t print = 0;
  friend bool operator==(const UnrecognisedGlyph&, const UnrecognisedGlyph&) = default;
};

// The glyph overrides that apply to the document with `document_key`: every
// override without a key, then every override with this key, each group in
// list order (the reader looks them up from the end, so keyed ones win).
std::vector<score_reader::GlyphOverride> glyph_overrides_for_document(std::span<const ScoreGlyphOverride> glyphs,
                                                                      std::string_view document_key);

// The glyphs of a read page that the classifier cannot name and that carry a
// code, top to bottom and then left to right.
std::vector<UnrecognisedGlyph> unrecognised_glyphs(const score_reader::PagePrimitives& page);

// Reads page `page_index` (from 0) of the PDF with the overrides applied and
// lists its unrecognised glyphs. An unreadable PDF or a page past the end
// gives an empty list.
std::vector<UnrecognisedGlyph> unrecognised_glyph_overlay(std::span<const std::uint8_t> pdf, std::size_t page_index,
                                                          std::span<const ScoreGlyphOverride> glyphs,
                                                          std::span<const score_reader::FontOverride> fonts);

// An outline runs along one edge of a filled band and back along the other,
// so point i faces point n - 1 - i. Each quad joins two neighbouring points
// of the first edge with the two facing them, in drawing order; outlines of
// fewer than four points give none and an odd last point is not used.
using OutlineQuad = std::array<Point, 4>;
std::vector<OutlineQuad> outline_quads(std::span<const std::vector<Point>> outlines);

}  // namespace tolvarine::core
