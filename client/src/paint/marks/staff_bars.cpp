// Staff bars: the bar's staff, lines and music glyphs from its anchor in the
// bar's colour, and a thin frame round the selected bar.

#include <algorithm>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"

namespace tolvarine::client::paint {

namespace {

void paint_staff_bar_layout(PaintPass& pass, base::Point origin, const core::StaffLayout& layout, toolkit::Color color,
                            float zoom) {
  auto at = [&](float x, float y) { return base::Point{origin.x + x * zoom, origin.y + y * zoom}; };
  for (const auto* lines : {&layout.staff_lines, &layout.lines})
    for (const core::StaffLine& l : *lines)
      pass.add({toolkit::LineShape{at(l.x0, l.y0), at(l.x1, l.y1), {std::max(l.width * zoom, 0.6f), color}}});
  for (const core::StaffGlyph& g : layout.glyphs) {
    const base::Point p = at(g.x, g.y);
    paint_text_ink_anchored(pass.context, pass.layer, p.x, p.y, {Align::Center, g.hang ? Align::Min : Align::Max},
                            g.text, {g.font_size * zoom, std::string(kMusicFamily)}, color);
  }
}

void paint_bar_and_frame(PaintPass& pass, const core::StaffBarData& bar) {
  const base::Point origin = pass.screen(bar.pos);
  const float zoom = pass.zoom();
  paint_staff_bar_layout(pass, origin, core::layout_staff_bar(bar), pass.color(bar.color), zoom);
  if (!pass.selected(bar.id, {core::MarkupVariant::StaffBar})) return;
  const core::ShapeBounds b = core::staff_bar_bounds(bar);
  constexpr toolkit::Color kFrame{18, 86, 153, 153};
  pass.add({toolkit::RectShape{{origin.x + b.min_x * zoom - 3, origin.y + b.min_y * zoom - 3,
                                origin.x + b.max_x * zoom + 3, origin.y + b.max_y * zoom + 3},
                               {3, 3, 3, 3},
                               {},
                               {1.0f, kFrame}}});
}

}  // namespace

// The bar that a staff drag on this page is moving is drawn as the drag
// would leave it, by the tool previews.
void paint_staff_bar(PaintPass& pass, const core::StaffBarData& bar) {
  const auto& staff = pass.app.tools.staff;
  if (staff.preview && staff.drag.active && staff.drag.page == pass.input.page_index && staff.drag.target == bar.id)
    return;
  paint_bar_and_frame(pass, bar);
}

void paint_staff_preview(PaintPass& pass) {
  const auto& staff = pass.app.tools.staff;
  if (staff.preview && staff.drag.active && staff.drag.page == pass.input.page_index)
    paint_bar_and_frame(pass, *staff.preview);
}

}  // namespace tolvarine::client::paint
