// Staff bars (short staves with their clef, time, notes and chords written
// onto the score) from the board's staff layout, then the masking tapes in
// the order the board paints them, from its print drawing of a tape.
#include <algorithm>
#include <cmath>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/core/markup/geometry/sanitized_tape.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

void draw_staff_bar(PageMarks& marks, const core::StaffBarData& bar) {
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  // The staff's frame is in page points from its anchor, y downwards.
  const float ax = bar.pos.x * marks.width(), ay = bar.pos.y * marks.height();
  auto at = [&](float x, float y) { return base::Point{ax + x, marks.height() - (ay + y)}; };
  for (const auto* lines : {&layout.staff_lines, &layout.lines})
    for (const core::StaffLine& line : *lines) {
      PathBuilder path(at(line.x0, line.y0));
      path.line_to(at(line.x1, line.y1));
      marks.add(std::move(path).stroked(bar.color, line.width));
    }
  const auto bravura = marks.fonts().bravura;
  if (!bravura) return;  // the staff without its glyphs
  for (const core::StaffGlyph& glyph : layout.glyphs) {
    base::Point origin = at(glyph.x, glyph.y);
    if (auto box = marks.editor().text_bounds(*bravura, glyph.text, glyph.font_size))
      origin = {origin.x - (box->left + box->right) / 2, origin.y - (glyph.hang ? box->top : box->bottom)};
    marks.add_text(*bravura, glyph.text, glyph.font_size, origin, bar.color);
  }
}

// A rectangle with rounded corners, in points of the page, y up.
PathBuilder rounded_rect(float left, float bottom, float right, float top, float r) {
  r = std::clamp(r, 0.0f, std::min(right - left, top - bottom) / 2);
  const float k = 0.5522848f * r;
  PathBuilder b({left + r, bottom});
  b.line_to({right - r, bottom});
  if (r > 0) b.curve_to({right - r + k, bottom}, {right, bottom + r - k}, {right, bottom + r});
  b.line_to({right, top - r});
  if (r > 0) b.curve_to({right, top - r + k}, {right - r + k, top}, {right - r, top});
  b.line_to({left + r, top});
  if (r > 0) b.curve_to({left + r - k, top}, {left, top - r + k}, {left, top - r});
  b.line_to({left, bottom + r});
  if (r > 0) b.curve_to({left, bottom + r - k}, {left + r - k, bottom}, {left + r, bottom});
  b.close();
  return b;
}

void draw_tape(PageMarks& marks, const core::MaskingTapeData& tape) {
  const float W = marks.width(), H = marks.height();
  auto or_start = [](float end, float start) { return std::isnan(end) ? start : end; };
  const float ex = or_start(tape.end.x, tape.start.x), ey = or_start(tape.end.y, tape.start.y);
  const base::Rect rect{std::min(tape.start.x, ex) * W, std::min(tape.start.y, ey) * H, std::max(tape.start.x, ex) * W,
                        std::max(tape.start.y, ey) * H};
  for (const core::TapeShapeItem& item : core::masking_tape_print_shapes(tape.style, rect, 1.0f, false)) {
    PathBuilder path = rounded_rect(item.x, H - (item.y + item.height), item.x + item.width, H - item.y, item.radius);
    if (item.kind == core::TapeShapeKind::Fill) marks.add(std::move(path).filled(item.color));
    else marks.add(std::move(path).stroked(item.color, item.stroke));
  }
}

}  // namespace

void draw_staff_bars_and_tapes(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::StaffBarData* bar : records_on_page(annotations.staff_bars, marks.page()))
    draw_staff_bar(marks, *bar);
  std::vector<core::MaskingTapeData> tapes;
  for (const core::MaskingTapeData* tape : records_on_page(annotations.masks, marks.page()))
    tapes.push_back(core::sanitize_masking_tape(*tape));
  for (std::size_t i : core::tape_order(tapes)) draw_tape(marks, tapes[i]);
}

}  // namespace tolvarine::client::exports::annotated_pdf
