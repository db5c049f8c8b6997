#pragma once
// One entry of a staff's symbol list: a notation symbol with its place on the
// page, in points, y growing downward.

#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct StaffSymbol {
  float x = 0;       // left edge
  float width = 0;   // 0 for inserted clefs
  float y = 0;       // the glyph's baseline or origin
  float height = 0;  // glyph size, or 4 staff spaces for symbols made from shapes and words
  float offset = 0;  // the head centre's vertical offset from y
  GlyphSymbol symbol;
  friend bool operator==(const StaffSymbol&, const StaffSymbol&) = default;
};

// A head of a staff's list: a symbol of kind Head or Note.
inline bool is_head_symbol(const GlyphSymbol& s) { return s.kind == SymbolKind::Head || s.kind == SymbolKind::Note; }

}  // namespace tolvarine::score_reader
