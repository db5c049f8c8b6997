// Notation stamps: the symbol's glyph in its font, at its share of the
// stamp's size, centred by its ink on the stamp's point.

#include "tolvarine/client/paint/marks/notation_stamps.hpp"

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::paint {

InkFont notation_glyph_font(core::NotationSymbol symbol, float size) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(symbol);
  switch (info.font) {
    case core::NotationFont::Music: return {info.scale * size, std::string(kMusicFamily)};
    case core::NotationFont::Italic: return {info.scale * size, std::string(kItalicFamily)};
    default: return {info.scale * size, {}};
  }
}

void paint_notation_stamp(PaintPass& pass, const core::NotationStampData& stamp) {
  const base::Point c = pass.screen(stamp.pos);
  const base::Rect ink = paint_text_ink_anchored(
      pass.context, pass.layer, c.x, c.y, kCentred, core::notation_symbol_info(stamp.symbol).glyph,
      notation_glyph_font(stamp.symbol, pass.scaled(stamp.size)), pass.color(stamp.color));
  if (pass.selected(stamp.id, {core::MarkupVariant::NotationStamp})) paint_selection_outline(pass, ink, 0.0f);
}

}  // namespace tolvarine::client::paint
