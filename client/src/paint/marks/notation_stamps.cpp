// Notation stamps: the symbol's glyph in its font, at its share of the
// stamp's size, centred by its ink on the stamp's point.

#include "tolvarine/client/paint/marks/notation_stamps.hpp"

#include <algorithm>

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

base::Rect paint_notation_glyph_fitted(toolkit::Context& context, ImDrawList* layer, base::Rect rect,
                                       core::NotationSymbol symbol, toolkit::Color color) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(symbol);
  // The font's share is applied here, not by notation_glyph_font.
  const auto font = [&](float size) {
    InkFont f = notation_glyph_font(symbol, 1.0f);
    f.size = size;
    return f;
  };
  const float size = std::max(info.scale, 0.75f) * 24.0f;
  LaidOutText text = lay_out(context, info.glyph, font(size));
  const base::Rect ink = text.layout.ink;
  const base::Rect box = ink.right > ink.left && ink.bottom > ink.top ? ink : text.layout.layout;
  const float f = std::min((rect.width() - 10) / std::max(box.width(), 1.0f),
                           (rect.height() - 10) / std::max(box.height(), 1.0f));
  if (f < 1) text = lay_out(context, info.glyph, font(std::max(size * f, 2.0f)));
  return paint_galley_ink_anchored(context, layer, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, kCentred,
                                   std::move(text), color);
}

void paint_notation_stamp(PaintPass& pass, const core::NotationStampData& stamp) {
  const base::Point c = pass.screen(stamp.pos);
  const base::Rect ink = paint_text_ink_anchored(
      pass.context, pass.layer, c.x, c.y, kCentred, core::notation_symbol_info(stamp.symbol).glyph,
      notation_glyph_font(stamp.symbol, pass.scaled(stamp.size)), pass.color(stamp.color));
  if (pass.selected(stamp.id, {core::MarkupVariant::NotationStamp})) paint_selection_outline(pass, ink, 0.0f);
}

}  // namespace tolvarine::client::paint
