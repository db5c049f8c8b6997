// Ink strokes and voice highlights: a polyline through the stored points, or
// a filled dot of the same width for a single point.
#include "exports/annotated_pdf/page_marks.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

// `width` is the line's width in points; pen strokes get round ends.
void draw_points(PageMarks& marks, const std::vector<core::Point>& points, const core::Color& colour, float width,
                 bool rounded) {
  if (points.empty()) return;
  if (points.size() == 1) {
    marks.add(circle_path(marks.page_point(points.front()), width / 2).filled(colour));
    return;
  }
  PathBuilder path(marks.page_point(points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(marks.page_point(points[i]));
  marks.add(std::move(path).stroked(colour, width, rounded));
}

}  // namespace

void draw_ink_strokes(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::StrokeData* stroke : records_on_page(annotations.strokes, marks.page()))
    draw_points(marks, stroke->points, stroke->color, stroke->thickness / marks.zoom(), true);
}

void draw_voice_highlights(PageMarks& marks, const core::SidecarState& annotations) {
  // The stored size is half the band's width.
  for (const core::VoiceHighlightData* band : records_on_page(annotations.voice_highlights, marks.page()))
    draw_points(marks, band->points, band->color, 2 * band->size / marks.zoom(), false);
}

}  // namespace tolvarine::client::exports::annotated_pdf
