/*
 * Puts an edge or the centre of a text's box on a given point, paints the text there and returns
 * the box it takes up on screen. The text is laid out first; the ink box of that layout then
 * decides how far the origin must shift. A caller that has already laid out its text can hand it
 * over directly, and it is moved into the painted shape.
 */
#include "tolvarine/client/paint/ink_text.hpp"

namespace tolvarine::client::paint {
namespace {

float aligned(float at, float extent, Align align) {
  switch (align) {
    case Align::Min: return at;
    // With at = 100 and extent = 30, Center starts the box at 85 and Max at 70.
    case Align::Center: return at - extent / 2;
    case Align::Max: return at - extent;
  }
  return at;
}

}  // namespace

LaidOutText lay_out(const toolkit::Context& context, std::string_view text, InkFont font) {
  LaidOutText out{std::string(text), std::move(font), {}};
  out.layout = context.lay_out_text(out.text, out.font.size, out.font.family);
  return out;
}

base::Rect text_ink_anchored(toolkit::Context& context, ImDrawList* layer, float x, float y, InkAnchor anchor,
                             std::string_view text, const InkFont& font, toolkit::Color color) {
  // The negated test also catches a NaN size.
  if (!(font.size > 0)) return {x, y, x, y};
  return galley_ink_anchored(context, layer, x, y, anchor, lay_out(context, text, font), color);
}

base::Rect galley_ink_anchored(toolkit::Context& context, ImDrawList* layer, float x, float y, InkAnchor anchor,
                               LaidOutText text, toolkit::Color color) {
  const base::Rect m = text.layout.ink;
  // Without ink, the layout box is aligned instead.
  const bool inked = m.right > m.left && m.bottom > m.top;
  const base::Rect box = inked ? m : text.layout.layout;
  const float w = box.width(), h = box.height();
  const base::Rect placed{aligned(x, w, anchor.horizontal), aligned(y, h, anchor.vertical), 0, 0};
  const base::Rect result{placed.left, placed.top, placed.left + w, placed.top + h};
  // The layout origin that puts the box where it was placed.
  const base::Point origin = inked ? base::Point{result.left - m.left, result.top - m.top}
                                   : base::Point{result.left - box.left, result.top - box.top};
  if (!text.text.empty())
    context.paint({toolkit::TextShape{origin, std::move(text.text), text.font.size, color, text.font.family}}, layer);
  return result;
}

}  // namespace tolvarine::client::paint
