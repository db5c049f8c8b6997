// The page reader's bridges to the font programs and the glyph-prints table.

#include "fonts/pdf_program.hpp"
#include "pdf/document.hpp"
#include "pdf/font.hpp"
#include "pdf/interpreter.hpp"
#include "symbols/shown_glyphs.hpp"
#include "symbols/text_showing.hpp"
#include "tolvarine/score_reader/fonts/glyph_prints.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

// The cache is created on first use and stored on the document, so every page context that points
// at the same document shares one. The returned pointer is borrowed from that shared_ptr; a
// context with no document gives null, which callers must check.
FontProgramCache* document_font_programs(PageContext& ctx) {
  if (!ctx.doc) return nullptr;
  if (!ctx.doc->font_programs) ctx.doc->font_programs = std::make_shared<FontProgramCache>();
  return ctx.doc->font_programs.get();
}

std::optional<PlacedGlyphOutline> shown_glyph_outline(PageContext& ctx, const PdfFont& font, std::uint32_t shown_code,
                                                      const std::optional<std::string>& glyph_name,
                                                      std::uint32_t unicode, const OutlinePlacement& at) {
  Obj dictionary = font.dictionary;
  // The running total is tested before the load, so the call that crosses the limit still finishes
  // and later ones return empty.
  if (ctx.outline_work > kMaxOutlineWork) return std::nullopt;
  FontProgramCache* cache = document_font_programs(ctx);
  if (!cache || !dictionary.isDictionary()) return std::nullopt;
  std::optional<std::string_view> name;
  if (glyph_name) name = *glyph_name;
  // The kNoUnicode sentinel becomes an empty optional so that the loader does not take it for a
  // real character.
  const auto u = unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(unicode);
  SharedOutline outline;
  std::uint64_t work = 0;
  try {
    outline = load_font_program(*cache, dictionary, shown_code, name, u, &work);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Charged before the null check, so a glyph that yields no outline still costs at least 1. An
  // outline with 40 commands and 10 units of loader work adds 51.
  ctx.outline_work += 1 + work + (outline ? outline->commands.size() : 0);
  if (!outline) return std::nullopt;
  PlacedGlyphOutline placed;
  placed.fingerprint = glyph_fingerprint(*outline);
  placed.shape = place_glyph_outline(*outline, at.pos, at.s, at.tfs, {at.dx, at.dy}, {at.ux, at.uy}, {at.ox, at.oy},
                                     ctx);
  return placed;
}

std::optional<TextGlyph> lookup_glyph_print(const TextGlyph& glyph, std::uint64_t fingerprint) {
  const std::string font = strip_font_subset_prefix(glyph.font);
  const std::optional<GlyphPrint> print = lookup_glyph_print(std::string_view(font), fingerprint);
  if (!print) return std::nullopt;
  TextGlyph out = glyph;
  out.code = print->code;
  out.unicode = print->unicode.value_or(kNoUnicode);
  out.glyph_name = print->name ? std::optional<std::string>(std::string(*print->name)) : std::nullopt;
  // The rewritten glyph is classified afresh and must print exactly the symbol text stored in the
  // table; on a mismatch the print is dropped rather than returned with a different meaning.
  if (symbol_text(classify_shown_glyph(out)) != print->symbol) return std::nullopt;
  return out;
}

}  // namespace tolvarine::score_reader
