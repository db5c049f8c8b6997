// Barres: a dashed line across the strings with its label on the left.
#include <algorithm>
#include <cmath>

#include "paint/strokes.hpp"
#include "tolvarine/client/paint/layers.hpp"

namespace tolvarine::client::paint {

// Draws dashes of 5 with gaps of 3, both times the zoom, and cuts the last one at the end point.
// At zoom 1 a length of 20 gives 0-5, 8-13 and 16-20.
void dashed_line(PaintPass& pass, base::Point s, base::Point e, float width, toolkit::Color color) {
  const float dx = e.x - s.x, dy = e.y - s.y;
  // Written as a negation so that NaN coordinates leave here too, along with a zero length.
  if (!(dx * dx + dy * dy > 0)) return;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float dash = 5 * pass.zoom(), period = 8 * pass.zoom();
  // A period of zero would never advance the loop, and an infinite length would never end it.
  if (!(period > 0) || !std::isfinite(length)) return;
  auto at = [&](float o) { return base::Point{s.x + dx * o / length, s.y + dy * o / length}; };
  for (float o = 0;; o += period) {
    pass.add({toolkit::LineShape{at(o), at(std::min(o + dash, length)), {width, color}}});
    if (!(length > o + period)) break;
  }
}

void paint_barre(PaintPass& pass, const core::BarreData& barre) {
  const base::Point s = pass.screen(barre.start), e = pass.screen(barre.end);
  const toolkit::Color color = pass.color(barre.color);
  dashed_line(pass, s, e, pass.scaled(barre.thickness), color);
  using V = core::MarkupVariant;
  if (pass.selected(barre.id, {V::BarreStart, V::BarreEnd, V::Barre})) {
    pass.handle(s);
    pass.handle(e);
  }
  if (barre.label.empty()) return;
  // The label goes left of whichever end lies further left, at the height of the start point.
  const float left = std::isnan(e.x) ? s.x : std::min(s.x, e.x);
  const float size = pass.scaled(16);
  const auto layout = pass.context.lay_out_text(barre.label, size);
  // Anchored by the middle of its right edge.
  pass.add({toolkit::TextShape{
      {left - pass.scaled(5) - layout.layout.width(), s.y - layout.layout.height() / 2}, barre.label, size, color}});
}

}  // namespace tolvarine::client::paint
