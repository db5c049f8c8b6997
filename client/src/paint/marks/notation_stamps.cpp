// Notation stamps: the symbol's glyph in its font, at its share of the
// stamp's size, centred by its ink on the stamp's point.

#include "tolvarine/client/paint/marks/notation_stamps.hpp"

#include <algorithm>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::paint {

namespace {

// Takes size as final and applies no scale, so that notation_glyph_font and notation_glyph_fitted
// can each apply the symbol's share in their own way.
InkFont family_of(core::NotationFont font, float size) {
  switch (font) {
    case core::NotationFont::Music: return {size, std::string(kMusicFamily)};
    case core::NotationFont::Italic: return {size, std::string(kItalicFamily)};
    default: return {size, {}};
  }
}

}  // namespace

// The symbol's share is multiplied in here: a share of 0.5 at size 40 gives a font of 20.
InkFont notation_glyph_font(core::NotationSymbol symbol, float size) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(symbol);
  return family_of(info.font, info.scale * size);
}

// Returns the ink box of the drawn glyph, which paint_notation_stamp uses for the selection
// outline.
base::Rect notation_symbol(toolkit::Context& context, ImDrawList* layer, base::Point at, core::NotationSymbol symbol,
                           float size, toolkit::Color color) {
  return text_ink_anchored(context, layer, at.x, at.y, kCentred, core::notation_symbol_info(symbol).glyph,
                           notation_glyph_font(symbol, size), color);
}

// Lays the glyph out at a trial size, measures it, and lays it out again if another size suits the
// rectangle better. The trial share is at least 0.75, so the trial font is at least 18.
base::Rect notation_glyph_fitted(toolkit::Context& context, ImDrawList* layer, base::Rect rect,
                                 core::NotationSymbol symbol, toolkit::Color color) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(symbol);
  const core::NotationFace face = core::notation_symbol_face(symbol);
  // An eighth of the shorter side, 5 at most: a 32 by 32 rectangle has margin 4 and room 24 by 24.
  const float margin = std::min(5.0f, std::min(rect.width(), rect.height()) / 8);
  const float room_w = std::max(rect.width() - 2 * margin, 1.0f), room_h = std::max(rect.height() - 2 * margin, 1.0f);
  // The font's share is applied here, not by the family.
  const float size = std::max(info.scale, 0.75f) * 24.0f;
  LaidOutText text = lay_out(context, face.text, family_of(face.font, size));
  const base::Rect ink = text.layout.ink;
  // A glyph without ink is measured by its layout box; the floors of 1 below keep the divisions
  // from running into zero.
  const base::Rect box = ink.right > ink.left && ink.bottom > ink.top ? ink : text.layout.layout;
  const float w = std::max(box.width(), 1.0f), h = std::max(box.height(), 1.0f);
  float f = std::min(room_w / w, room_h / h);
  // A glyph that already fits grows only until its longer side is half the shorter side of the
  // room, and is not shrunk. In a 24 by 24 room a 6 by 8 glyph has f = 3, and the clamp gives 12 /
  // 8 = 1.5. One 16 long would get 0.75 and stays at 1. The clamp needs f >= 1 as its upper bound,
  // which the test ensures.
  if (f >= 1) f = std::clamp(0.5f * std::min(room_w, room_h) / std::max(w, h), 1.0f, f);
  if (f != 1) text = lay_out(context, face.text, family_of(face.font, std::max(size * f, 2.0f)));
  return galley_ink_anchored(context, layer, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, kCentred,
                             std::move(text), color);
}

void paint_notation_stamp(PaintPass& pass, const core::NotationStampData& stamp) {
  const base::Rect ink = notation_symbol(pass.context, pass.layer, pass.screen(stamp.pos), stamp.symbol,
                                         pass.scaled(stamp.size), pass.color(stamp.color));
  if (pass.selected(stamp.id, {core::MarkupVariant::NotationStamp})) paint_selection_outline(pass, ink, 0.0f);
}

}  // namespace tolvarine::client::paint
