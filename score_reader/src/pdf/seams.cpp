// Stand-ins for services of later parts of the score reader: delete each
// one when its real definition is merged.

#include "pdf/seams.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

// The marks reader's character table of the Finale-era fonts.
GlyphSymbol legacy_font_symbol(std::string_view, bool, std::string_view, std::uint32_t, std::uint32_t) {
  return GlyphSymbol::of(SymbolKind::Unknown);
}

}  // namespace tolvarine::score_reader
