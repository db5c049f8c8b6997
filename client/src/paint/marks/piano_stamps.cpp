// Piano stamps and piano marks. Stamps: finger numbers (with hand and editorial marks), pedal marks
// and pedal words, centred by their ink; the box of a stamp is never smaller
// than its nominal extent, so the selection outline fits every finger alike.

#include <cmath>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/marks/stamp_labels.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/piano_mark.hpp"

namespace tolvarine::client::paint {

float piano_stamp_font_factor(core::PianoStampSymbol symbol) {
  using S = core::PianoStampSymbol;
  if (static_cast<std::uint32_t>(symbol) <= 4) return 0.8f;
  return symbol == S::PedalDown || symbol == S::PedalUp ? 1.6f : 0.55f;
}

base::Rect paint_piano_stamp(PaintPass& pass, base::Point centre, const core::PianoStampData& stamp, float s,
                             toolkit::Color color) {
  const std::string text = core::fingering_stamp_text(stamp.symbol, stamp.hand, stamp.editorial);
  const base::Rect ink = text_ink_anchored(pass.context, pass.layer, centre.x, centre.y, kCentred, text,
                                           {piano_stamp_font_factor(stamp.symbol) * s, {}}, color);
  const auto [w, h] = core::piano_stamp_half_extents(stamp.symbol, stamp.hand, stamp.editorial);
  const base::Rect box{centre.x - w * s, centre.y - h * s, centre.x + w * s, centre.y + h * s};
  auto pick = [](float a, float b, bool low) { return std::isnan(a) ? b : low ? std::fmin(a, b) : std::fmax(a, b); };
  return {pick(ink.left, box.left, true), pick(ink.top, box.top, true), pick(ink.right, box.right, false),
          pick(ink.bottom, box.bottom, false)};
}

void piano_stamp_record(PaintPass& pass, const core::PianoStampData& stamp) {
  const base::Rect box = paint_piano_stamp(pass, pass.screen(stamp.pos), stamp, pass.scaled(stamp.size),
                                           pass.color(stamp.color));
  if (pass.selected(stamp.id, {core::MarkupVariant::PianoStamp})) paint_selection_outline(pass, box, 0.0f);
}

// The mark laid out round its anchor in screen points. Its selection outline
// is the box of the whole drawing: the marks are made of lines and labels,
// so the box of their rectangles alone would hold nothing.
void paint_piano_mark(PaintPass& pass, const core::PianoMarkData& mark) {
  const base::Point c = pass.screen(mark.pos);
  const core::DiagramShapes shapes = core::layout_piano_mark(mark.mark, 0, 0, pass.scaled(mark.size));
  instrument_diagram(pass, c, shapes, mark.color, 1.0f);
  if (!pass.selected(mark.id, {core::MarkupVariant::PianoMark})) return;
  const core::ShapeBounds b = core::piano_layout_bounds(shapes);
  paint_selection_outline(pass, {c.x + b.min_x, c.y + b.min_y, c.x + b.max_x, c.y + b.max_y}, 0.0f);
}

}  // namespace tolvarine::client::paint
