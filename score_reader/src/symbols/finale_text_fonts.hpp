#pragma once
// The characters of the Finale-era text music fonts (Maestro, Opus,
// Helsinki, Sonata) that the glyph classifier and the mark readers take
// before the general character classifier of text music fonts.

#include <cstdint>
#include <string_view>

#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// What the rules need of the glyph's font and of the glyph.
struct FinaleFontContext {
  std::string_view lower_name;    // the font's name in lower case
  bool opus_or_helsinki = false;  // `lower_name` begins with "opus" or "helsinki"
  std::string_view font_name;     // the font's name as the PDF writes it
  std::uint32_t code = 0;         // the glyph's raw character code
};

// The symbol of character `ch` (a Unicode code point) in such a font; a
// character no rule takes is answered by `classify_text_music_char`.
GlyphSymbol finale_text_font_symbol(const FinaleFontContext& font, std::uint32_t ch);

// The characters that every font of the Maestro layout shares ("&" the G
// clef, "?" the F clef); `Unknown` for every other character.
GlyphSymbol classify_text_music_char(std::uint32_t ch);

}  // namespace tolvarine::score_reader
