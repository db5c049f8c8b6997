/*
 * Finds the glyphs on a PDF page that the symbol classifier cannot name and returns a box for
 * each, ordered from top to bottom and then left to right. The overlay entry point opens the
 * document, applies the stored glyph and font overrides, reads the page and passes it to the
 * filter. A separate helper cuts closed outlines into strips of quads.
 */
#include "tolvarine/core/markup/glyph_overlay.hpp"

#include <algorithm>
#include <bit>
#include <utility>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::core {

namespace {

namespace sr = score_reader;

// The page reader's code of a glyph it has no code for (fonts recognised by
// their outlines, glyphs given a role by an override).
constexpr std::uint32_t kNoGlyphCode = 0xFFFFFFFFu;

// A key whose signed order is the total order of floats: -NaN, -inf, ...,
// -0, +0, ..., +inf, +NaN.
std::int32_t total_order_key(float v) {
  const auto bits = std::bit_cast<std::int32_t>(v);
  // For a negative value the shifted mask is 0x7FFFFFFF, which reverses the order of the
  // magnitudes and keeps the sign bit; for others it is 0. So -0 maps to -1 and +0 to 0.
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

bool unnamed(const sr::TextGlyph& g) {
  // The reader's marker for a missing code must become an empty optional, or it would be
  // classified as a real character.
  const auto unicode = g.unicode == sr::kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
  return sr::classify_text_glyph(g.font, g.code, unicode, g.glyph_name).kind == sr::SymbolKind::Unknown;
}

}  // namespace

std::vector<sr::GlyphOverride> glyph_overrides_for_document(std::span<const ScoreGlyphOverride> glyphs,
                                                            std::string_view document_key) {
  std::vector<sr::GlyphOverride> out;
  // Overrides without a document key come first and the document's own follow, each group in its
  // given order.
  for (const auto& o : glyphs)
    if (!o.document_key) out.push_back(o.glyph);
  for (const auto& o : glyphs)
    if (o.document_key && *o.document_key == document_key) out.push_back(o.glyph);
  return out;
}

std::vector<UnrecognisedGlyph> unrecognised_glyphs(const sr::PagePrimitives& page) {
  std::vector<UnrecognisedGlyph> out;
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    const sr::TextGlyph& g = page.glyphs[i];
    if (g.code == kNoGlyphCode || !unnamed(g)) continue;
    // Fallback box, reaching one size above the baseline and at least half a size wide: size 10
    // with extent 3 gives a width of 5.
    sr::FracRect box{g.x, g.y - g.size, g.x + std::max(g.extent, g.size / 2), g.y};
    // The path and print lists may be shorter than the glyph list, hence the index checks.
    if (i < page.glyph_paths.size() && page.glyph_paths[i]) box = page.glyph_paths[i]->box;
    const std::uint64_t print = i < page.glyph_prints.size() ? page.glyph_prints[i].fingerprint : 0;
    out.push_back({g.font, g.code, box, print});
  }
  // Integer keys keep the ordering valid even with NaN coordinates, which a plain float comparison
  // would not. Ties stay in page order.
  std::stable_sort(out.begin(), out.end(), [](const UnrecognisedGlyph& a, const UnrecognisedGlyph& b) {
    return std::pair(total_order_key(a.box.top), total_order_key(a.box.left)) <
           std::pair(total_order_key(b.box.top), total_order_key(b.box.left));
  });
  return out;
}

std::vector<UnrecognisedGlyph> unrecognised_glyph_overlay(std::span<const std::uint8_t> pdf, std::size_t page_index,
                                                          std::span<const ScoreGlyphOverride> glyphs,
                                                          std::span<const sr::FontOverride> fonts) {
  auto score = sr::open_pdf_document(pdf);
  if (!score || page_index >= score->page_ids.size()) return {};
  const std::string key = base::sha256_bytes_hex(pdf);
  // Must precede reading the page, so that the overrides are in force when its glyphs are read.
  // The key is the hash of the whole PDF, so changed bytes no longer match keyed overrides.
  sr::set_page_reader_fonts(*score, {glyph_overrides_for_document(glyphs, key), {fonts.begin(), fonts.end()}, {}});
  auto page = sr::read_pdf_page(*score, page_index);
  if (!page) return {};
  return unrecognised_glyphs(*page);
}

std::vector<OutlineQuad> outline_quads(std::span<const std::vector<Point>> outlines) {
  std::vector<OutlineQuad> out;
  for (const auto& p : outlines) {
    if (p.size() <= 3) continue;
    const std::size_t a = p.size() / 2;
    // Pairs the outline's first half with its second half walked backwards. Eight points give
    // 0-1-6-7, 1-2-5-6 and 2-3-4-5; a ninth point is left out.
    for (std::size_t c = 0; c + 2 <= a; ++c) out.push_back({p[c], p[c + 1], p[2 * a - c - 2], p[2 * a - c - 1]});
  }
  return out;
}

}  // namespace tolvarine::core
