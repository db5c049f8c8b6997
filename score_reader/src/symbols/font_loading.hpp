#pragma once
// Loading a page's font dictionaries for the text reader.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "pdf/font.hpp"

namespace tolvarine::score_reader {

// The Unicode value of one code through the font's string decoder.
std::optional<std::uint32_t> decode_code(const PdfFont& font, std::uint32_t code);

PdfFont load_pdf_font(Obj dict);

bool is_music_font_name(const std::string& name);
bool has_feta_glyph_names(const std::unordered_map<std::uint8_t, std::string>& names);
// Every glyph a font names (but .notdef) is one of LilyPond's braces
// (brace0 ... brace575): with its name hidden, the font is Emmentaler-Brace.
bool has_feta_brace_names(const std::unordered_map<std::uint8_t, std::string>& names);

}  // namespace tolvarine::score_reader
