// Metric rulers: the board's ruler layout (the beat grid, or the custom
// rhythm with its beams) placed at the ruler's left end, level with its
// start: the segments as lines, the labels and badges as texts anchored by
// their ink like the board's, the notes in the music font.
#include <cmath>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/paint/ruler_layout.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

template <class T>
std::optional<T> by_ruler(const core::RecordMap<T>& records, const std::string& id) {
  const auto found = records.find(id);
  if (found == records.end()) return std::nullopt;
  return found->second;
}

core::Color tint_color(std::uint8_t tint, const core::Color& ink, bool text) {
  const toolkit::Color c = paint::ruler_tint_color(tint, {ink[0], ink[1], ink[2], ink[3]}, text);
  return {c.r, c.g, c.b, c.a};
}

void draw_ruler(PageMarks& marks, const core::SidecarState& annotations, const core::MetricRulerData& ruler) {
  const float W = marks.width(), H = marks.height();
  const float end_x = std::isnan(ruler.end.x) ? ruler.start.x : ruler.end.x;
  const float start_x = std::isnan(ruler.start.x) ? end_x : ruler.start.x;
  const float ox = std::min(start_x, end_x) * W, oy = ruler.start.y * H;
  const float length = std::fabs(end_x - start_x) * W;
  const auto rhythm = by_ruler(annotations.metric_ruler_rhythms, ruler.id);
  const auto beams = by_ruler(annotations.metric_ruler_beams, ruler.id);
  const core::RulerLayout layout = paint::layout_metric_ruler_with_rhythm(ruler.config, rhythm, beams, length,
                                                                          ruler.size / marks.zoom());
  auto at = [&](float x, float y) { return base::Point{ox + x, H - (oy + y)}; };

  for (const core::RulerSegment& s : layout.segments) {
    PathBuilder path(at(s.x0, s.y0));
    path.line_to(at(s.x1, s.y1));
    marks.add(std::move(path).stroked(tint_color(s.tint, ruler.color, false), s.width));
  }
  const FontSet& fonts = marks.fonts();
  for (const core::RulerLabel& label : layout.labels) {
    // Badges lean on the music font first; every label falls back on the
    // other faces, then on Helvetica.
    std::vector<render::FontId> order;
    for (const auto& font :
         label.badge ? std::array{fonts.noto_music, fonts.label} : std::array{fonts.label, fonts.noto_music})
      if (font) order.push_back(*font);
    order.insert(order.end(), fonts.fallbacks.begin(), fonts.fallbacks.end());
    auto runs = marks.font_runs(label.text, order);
    if (!runs) runs = std::vector<TextRun>{{fonts.helvetica, label.text}};
    // Centred hanging below its point, or standing right of it.
    const base::Point anchor = label.at_start ? base::Point{0, 0} : base::Point{0.5f, 1};
    marks.add_anchored_runs(*runs, label.size, at(label.x, label.y), anchor, tint_color(label.tint, ruler.color, true));
  }
  if (!fonts.bravura) return;  // the notes need the music font
  for (const core::NoteGlyph& glyph : layout.glyphs)
    marks.add_anchored_runs({{*fonts.bravura, glyph.text}}, glyph.size, at(glyph.x, glyph.y),
                            {0.5f, glyph.hangs_below ? 1.0f : 0.0f}, tint_color(glyph.tint, ruler.color, false));
}

}  // namespace

void draw_metric_rulers(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::MetricRulerData* ruler : records_on_page(annotations.metric_rulers, marks.page()))
    draw_ruler(marks, annotations, *ruler);
}

}  // namespace tolvarine::client::exports::annotated_pdf
