// Stand-ins for services of later parts of the score reader: delete each
// one when its real definition is merged.

#include "pdf/seams.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

// The general character classifier of text music fonts.
GlyphSymbol classify_text_music_char(std::uint32_t) { return GlyphSymbol::of(SymbolKind::Unknown); }

}  // namespace tolvarine::score_reader
