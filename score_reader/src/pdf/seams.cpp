// Stand-ins for services of other parts of the score reader: delete each
// one when its real definition is merged.

#include <algorithm>

#include "pdf/document.hpp"
#include "pdf/seams.hpp"
#include "tolvarine/score_reader/music_fonts.hpp"

namespace tolvarine::score_reader {

// Outline matching.
bool looks_like_abcm2ps_page(const std::vector<ShapeRecord>&, std::array<float, 2>) { return false; }

// Font programs and outlines: load the outline of the shown code, place it
// with place_glyph_outline and fingerprint it with glyph_fingerprint.

std::optional<PlacedGlyphOutline> shown_glyph_outline(const PageContext&, const PdfFont&, std::uint32_t,
                                                      const std::optional<std::string>&, std::uint32_t,
                                                      const OutlinePlacement&) {
  return std::nullopt;
}

// Glyph prints: font identification and the prints table.
std::optional<std::string> identify_font_by_prints(const std::vector<std::uint64_t>&) { return std::nullopt; }

std::optional<TextGlyph> lookup_glyph_print(const TextGlyph&, std::uint64_t) { return std::nullopt; }

// The scene's classifier.
GlyphSymbol classify_shown_glyph(const TextGlyph& g) {
  const auto u = g.unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
  return classify_text_glyph(g.font, g.code, u, g.glyph_name);
}

// The marks reader's character table of the Finale-era fonts.
GlyphSymbol legacy_font_symbol(std::string_view, bool, std::string_view, std::uint32_t, std::uint32_t) {
  return GlyphSymbol::of(SymbolKind::Unknown);
}

namespace {

// UTF-16 (with byte-order mark) or PDFDoc text, cleaned of control
// characters and BOMs, trimmed, at most 255 characters.
std::string clean(const std::string& utf8) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    std::string ch = utf8.substr(i, len);
    i += len;
    std::uint32_t u = c;
    if (len == 2 && ch.size() == 2) u = ((c & 0x1F) << 6) | (ch[1] & 0x3F);
    if (len == 3 && ch.size() == 3) u = ((c & 0x0F) << 12) | ((ch[1] & 0x3F) << 6) | (ch[2] & 0x3F);
    if (u == 0xFEFF || u < 0x20 || (u >= 0x7F && u <= 0x9F)) continue;
    out += ch;
  }
  std::size_t a = out.find_first_not_of(" \t"), b = out.find_last_not_of(" \t");
  out = a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
  std::string cut;
  for (std::size_t i = 0; i < out.size() && chars < 255; ++chars) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    cut += out.substr(i, len);
    i += len;
  }
  return cut;
}

}  // namespace

// The reading model's producer text.
std::string pdf_producer_text(const PdfScore& score) {
  if (!score.document || !score.document->qpdf) return {};
  std::lock_guard guard(score.document->lock);
  try {
    Obj info = score.document->qpdf->getTrailer().getKey("/Info");
    if (!info.isDictionary()) return {};
    std::vector<std::string> parts;
    for (const char* key : {"/Creator", "/Producer"}) {
      Obj v = info.getKey(key);
      if (!v.isString()) continue;
      std::string t = clean(v.getUTF8Value());
      if (!t.empty() && std::find(parts.begin(), parts.end(), t) == parts.end()) parts.push_back(t);
    }
    std::string joined;
    for (const auto& p : parts) joined += (joined.empty() ? "" : " \xC2\xB7 ") + p;
    return clean(joined);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace tolvarine::score_reader
