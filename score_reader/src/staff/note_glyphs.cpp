/*
 * Splits each note glyph into a head, a stem stroke and, where it has flags, a flag symbol.
 * Inserting symbols shifts the indices after them, so indices into the old list do not carry over.
 */
#include "staff/note_glyphs.hpp"

#include <algorithm>
#include <utility>

namespace tolvarine::score_reader {

SplitNotes add_missing_stems(std::vector<StaffSymbol> symbols, std::vector<StemLine> strokes, float space) {
  SplitNotes out;
  out.strokes = std::move(strokes);
  if (std::none_of(symbols.begin(), symbols.end(),
                   [](const StaffSymbol& s) { return s.symbol.kind == SymbolKind::Note; })) {
    out.symbols = std::move(symbols);
    return out;
  }
  out.symbols.reserve(symbols.size());
  for (const StaffSymbol& s : symbols) {
    if (s.symbol.kind != SymbolKind::Note) {
      out.symbols.push_back(s);
      continue;
    }
    StaffSymbol head = s;
    head.symbol = GlyphSymbol::head_of(s.symbol.head);
    out.symbols.push_back(head);
    const float length = 3.5f * space;
    // y grows downwards: an upward stem ends at y minus its length. With a space of 10 it spans
    // 35.
    const StemLine stem = s.symbol.up ? StemLine{s.x + s.width - 0.05f * space, s.y - length, s.y}
                                      : StemLine{s.x + 0.05f * space, s.y, s.y + length};
    out.strokes.push_back(stem);
    if (s.symbol.number != 0) {
      StaffSymbol flag = s;
      flag.symbol = GlyphSymbol::flag(s.symbol.up, s.symbol.number);
      flag.x = stem.x;
      // Zero width puts the flag's centre exactly on the stem's x.
      flag.width = 0;
      flag.y = s.symbol.up ? stem.top : stem.bottom;
      out.symbols.push_back(flag);
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
