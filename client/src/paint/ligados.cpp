// Ligados: a bow between two notes with its articulation outside the apex.
#include "paint/strokes.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/ligado_bow.hpp"

namespace tolvarine::client::paint {

void bow_with_text(PaintPass& pass, base::Point s, base::Point e, float b, float width, toolkit::Color color,
                   const std::string& text, float text_size, TextPlacing placing) {
  const LigadoBow bow = ligado_bow(s, e, b);
  pass.add({toolkit::QuadraticShape{s, bow.control, e, {width, color}}});
  if (text.empty()) return;
  const float gap = pass.scaled(kLigadoTextGap);
  if (placing == TextPlacing::Ink) {
    const float y = b < 0 ? bow.apex.y - gap : bow.apex.y + gap;
    text_ink_anchored(pass.context, pass.layer, bow.apex.x, y, {Align::Center, b < 0 ? Align::Max : Align::Min}, text,
                      {text_size, ""}, color);
    return;
  }
  const auto layout = pass.context.lay_out_text(text, text_size).layout;
  // Centred; its bottom edge 4 x zoom above an apex that bows up, else its
  // top edge 4 x zoom below the apex.
  const float x = bow.apex.x - layout.width() / 2;
  const float y = b < 0 ? bow.apex.y - gap - layout.height() : bow.apex.y + gap;
  pass.add({toolkit::TextShape{{x, y}, text, text_size, color}});
}

void paint_ligado(PaintPass& pass, const core::LigadoData& ligado) {
  const base::Point s = pass.screen(ligado.start), e = pass.screen(ligado.end);
  const float b = ligado.bow * pass.page_rect().height();
  bow_with_text(pass, s, e, b, pass.scaled(ligado.thickness), pass.color(ligado.color), ligado.articulation,
                pass.scaled(ligado.text_size));
  using V = core::MarkupVariant;
  if (pass.selected(ligado.id, {V::LigadoStart, V::LigadoEnd, V::LigadoBow, V::Ligado})) {
    pass.handle(s);
    pass.handle(e);
    pass.handle({(s.x + e.x) / 2, (s.y + e.y) / 2 + b});
  }
}

}  // namespace tolvarine::client::paint
