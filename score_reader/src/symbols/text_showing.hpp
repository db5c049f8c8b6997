#pragma once
// Helpers of the text reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

std::optional<std::uint32_t> text_font_note_symbol(std::string_view font_name, std::uint32_t ch);
// Page text with music code points turned into Unicode music symbols and
// private-use and control characters dropped.
std::string clean_text_run(const std::string& text, std::string_view font_name);
// Names that PDF producers generate for embedded fonts (CairoFont-0-0, TT1A2Bt00).
bool is_generated_font_name(std::string_view name);
TextGlyph apply_glyph_override(const TextGlyph& glyph, SymbolRole role);

}  // namespace tolvarine::score_reader

#include <array>
#include <span>

#include "pdf/interpreter.hpp"
#include "tolvarine/score_reader/fonts/outline.hpp"

namespace tolvarine::score_reader {

struct PdfFont;
// How a page reads a loaded font: its name and whether its glyphs are music,
// found by their content.
struct FontReading {
  std::string name;
  bool is_music_font = false;
  bool recognised_by_content = false;
};
// Recognition of a font by its content, the first time a page uses it: the
// user's font override first; then a generated name, the user's word that it
// is music, or glyph outlines that look like music make the prints of its
// glyphs name the font; a font left unnamed is music by the user's word or
// its shapes. A LilyPond font whose generated name hid its size takes the
// size from its prints.
FontReading recognise_font_by_content(PageContext& ctx, const PdfFont& font);

// Shows the glyphs of one text-showing operation of the page (the page
// reader's `TextShower`): each glyph placed, its font loaded and recognised,
// its symbol read from its code, its outline or its print.
void show_text_glyphs(PageContext& ctx, const std::vector<Obj>& resources, const Obj* innermost, GraphicsState& gs,
                      std::span<const TextElement> elements);

// The outline placed at text-space position `pos` of a run (see
// OutlinePlacement), as a shape with its coverage print.
std::optional<ShapeRecord> place_glyph_outline(const GlyphOutline& outline, float pos, float s, float tfs, Pt d, Pt u,
                                               Pt o, const PageContext& frame);

}  // namespace tolvarine::score_reader
