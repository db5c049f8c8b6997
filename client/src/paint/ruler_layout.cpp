/*
 * Paints a ruler that has already been laid out: segments first, then labels, then note glyphs, so
 * that later pieces lie over earlier ones. The layout's coordinates are relative to the origin and
 * unscaled; one lambda turns them into screen points, and line widths and text sizes take the same
 * scale.
 */
#include "tolvarine/client/paint/ruler_layout.hpp"

#include "tolvarine/client/paint/ink_text.hpp"

namespace tolvarine::client::paint {

using paint::Align;

// A tint outside 0 to 4 falls back by use: text gets the colour of tint 1, lines and glyphs that
// of tint 4.
toolkit::Color ruler_tint_color(std::uint8_t tint, toolkit::Color ink, bool text) {
  switch (tint) {
    case 0: return ink;
    case 1: return toolkit::rgb(196, 187, 181);
    case 2: return toolkit::rgb(77, 150, 255);
    case 3: return toolkit::rgb(232, 168, 56);
    case 4: return toolkit::rgb(220, 20, 60);
    default: return text ? toolkit::rgb(196, 187, 181) : toolkit::rgb(220, 20, 60);
  }
}

base::Rect paint_ruler_layout(toolkit::Context& context, ImDrawList* layer, base::Point origin, float width,
                              const core::RulerLayout& layout, toolkit::Color ink, float scale) {
  // With origin (100, 50) and scale 2, layout point (10, -5) lands on (120, 40).
  auto at = [&](float x, float y) { return base::Point{origin.x + x * scale, origin.y + y * scale}; };
  for (const core::RulerSegment& s : layout.segments)
    context.paint(
        {toolkit::LineShape{at(s.x0, s.y0), at(s.x1, s.y1), {s.width * scale, ruler_tint_color(s.tint, ink, false)}}},
        layer);
  for (const core::RulerLabel& t : layout.labels) {
    const base::Point p = at(t.x, t.y);
    const paint::InkAnchor anchor = t.at_start ? paint::InkAnchor{Align::Min, Align::Max}
                                               : paint::InkAnchor{Align::Center, Align::Min};
    paint::text_ink_anchored(context, layer, p.x, p.y, anchor, t.text, {t.size * scale, {}},
                             ruler_tint_color(t.tint, ink, true));
  }
  for (const core::NoteGlyph& g : layout.glyphs) {
    const base::Point p = at(g.x, g.y);
    const paint::InkAnchor anchor = g.hangs_below ? paint::InkAnchor{Align::Center, Align::Min}
                                                  : paint::InkAnchor{Align::Center, Align::Max};
    paint::text_ink_anchored(context, layer, p.x, p.y, anchor, g.text, {g.size * scale, "smufl"},
                             ruler_tint_color(g.tint, ink, false));
  }
  // The width is the caller's, so a segment reaching past it does not widen the returned
  // rectangle.
  return {origin.x, origin.y + layout.top * scale, origin.x + width * scale, origin.y + layout.bottom * scale};
}

}  // namespace tolvarine::client::paint
