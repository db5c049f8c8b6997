/*
 * Turns shapes and texts into PDF page objects. A path grows step by step in a PathBuilder and is
 * moved out by stroked or filled. Text is cut into runs by font, the runs are measured together
 * and placed by their common ink box, and each ends as one text object in objects_, in the order
 * of the calls.
 */
#include "exports/annotated_pdf/page_marks.hpp"

#include <cmath>
#include <numbers>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::exports::annotated_pdf {

// Callable only on an expiring builder, hence std::move at the call sites: the steps are moved
// out, so a builder gives one path.
render::PathObject PathBuilder::stroked(const core::Color& colour, float width, bool rounded) && {
  path.stroke = true;
  path.stroke_color = colour;
  path.width = width;
  path.rounded = rounded;
  return std::move(path);
}

render::PathObject PathBuilder::filled(const core::Color& colour) && {
  path.fill = render::FillRule::nonzero;
  path.fill_color = colour;
  return std::move(path);
}

PathBuilder circle_path(base::Point c, float r) {
  // Distance of the control points from each arc's ends that makes a cubic curve follow a quarter
  // circle closely; for r = 10 it is about 5.52.
  const float k = 0.5522848f * r;
  PathBuilder b({c.x + r, c.y});
  b.curve_to({c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r});
  b.curve_to({c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y});
  b.curve_to({c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r});
  b.curve_to({c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y});
  b.close();
  return b;
}

PathBuilder ring_path(base::Point c, float r) {
  PathBuilder b({c.x + r, c.y});
  // Steps of 11.25 degrees; the last, at k = 32, lands back on the start, so the ring meets
  // without a close step.
  for (int k = 1; k <= 32; ++k) {
    const double a = k * 2 * std::numbers::pi / 32;
    b.line_to({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
  }
  return b;
}

void PageMarks::add_text(render::FontId font, std::string text, float size, base::Point origin,
                         const core::Color& colour) {
  objects_.push_back(render::TextObject{font, std::move(text), size, origin.x, origin.y, colour});
}

void PageMarks::add_centred_text(render::FontId font, std::string text, float size, base::Point centre,
                                 const core::Color& colour) {
  add_centred_runs({{font, std::move(text)}}, size, centre, colour);
}

std::optional<std::vector<TextRun>> PageMarks::font_runs(std::string_view text,
                                                         const std::vector<render::FontId>& order) {
  std::vector<TextRun> runs;
  // next_scalar moves `at` past the character it reads, which is what advances the loop. Empty
  // text gives an empty list, not nullopt.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = base::next_scalar(text, at);
    const auto font = std::find_if(order.begin(), order.end(),
                                   [&](render::FontId f) { return editor_.has_glyph(f, c); });
    if (font == order.end()) return std::nullopt;
    // Neighbours in the same font share a run, so a sign from a second font between letters of the
    // first gives three runs.
    if (runs.empty() || runs.back().font != *font) runs.push_back({*font, {}});
    base::append_utf8(runs.back().text, c);
  }
  return runs;
}

void PageMarks::add_anchored_runs(const std::vector<TextRun>& runs, float size, base::Point at, base::Point anchor,
                                  const core::Color& colour) {
  // The union of the runs' ink boxes, measured as if the first baseline started at 0. A run
  // without ink adds no box but still moves the pen.
  std::optional<render::TextBounds> all;
  float pen = 0;
  std::vector<float> starts;
  for (const TextRun& run : runs) {
    starts.push_back(pen);
    if (auto box = editor_.text_bounds(run.font, run.text, size)) {
      const render::TextBounds moved{pen + box->left, box->bottom, pen + box->right, box->top};
      all = all ? render::TextBounds{std::min(all->left, moved.left), std::min(all->bottom, moved.bottom),
                                     std::max(all->right, moved.right), std::max(all->top, moved.top)}
                : moved;
    }
    pen += editor_.text_advance(run.font, run.text, size);
  }
  base::Point origin = at;
  if (all)
    origin = {at.x - (all->left + anchor.x * (all->right - all->left)),
              at.y - (all->bottom + anchor.y * (all->top - all->bottom))};
  for (std::size_t i = 0; i < runs.size(); ++i)
    add_text(runs[i].font, runs[i].text, size, {origin.x + starts[i], origin.y}, colour);
}

}  // namespace tolvarine::client::exports::annotated_pdf
