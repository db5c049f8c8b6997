// Typed text boxes and guitar barres with their labels.
#include <algorithm>
#include <cmath>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/core/markup/geometry/text_box.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

// The board sets a text's first line with the top of the line on the text's
// point: its baseline this far below, in units of the size, and each further
// line one size lower.
constexpr float kFirstBaseline = 0.8f;

// The fonts of typed text, by the first that has a character: Helvetica,
// then the program's proportional face, then the fallbacks (a character none
// of them has is left out).
std::vector<TextRun> typed_runs(PageMarks& marks, std::string_view line) {
  const FontSet& fonts = marks.fonts();
  std::vector<render::FontId> order{fonts.helvetica};
  if (fonts.label) order.push_back(*fonts.label);
  order.insert(order.end(), fonts.fallbacks.begin(), fonts.fallbacks.end());
  std::vector<TextRun> runs;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t from = at;
    base::next_scalar(line, at);
    const std::string_view one = line.substr(from, at - from);
    auto run = marks.font_runs(one, order);
    const render::FontId font = run ? run->front().font : fonts.helvetica;
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    runs.back().text += one;
  }
  return runs;
}

void draw_text_box(PageMarks& marks, const core::TextData& text) {
  const float size = text.size / marks.zoom();
  if (!(size > 0) || !std::isfinite(size)) return;
  const base::Point top_left = marks.page_point(text.pos);
  // Right-to-left script is set against the right edge of the text's box,
  // in its display order with its letters joined, as the board shows it.
  const bool right_to_left = core::text_reads_right_to_left(text.text);
  const float box_width = core::text_box_size(text.text, size).x;
  const std::string shown(ui::bidi_display_text(text.text).view());
  float baseline = top_left.y - kFirstBaseline * size;
  for (std::size_t start = 0; start <= shown.size();) {
    std::size_t end = shown.find('\n', start);
    if (end == std::string::npos) end = shown.size();
    const std::vector<TextRun> runs = typed_runs(marks, std::string_view(shown).substr(start, end - start));
    float width = 0;
    for (const TextRun& run : runs) width += marks.editor().text_advance(run.font, run.text, size);
    float x = right_to_left ? top_left.x + box_width - width : top_left.x;
    for (const TextRun& run : runs) {
      const float advance = marks.editor().text_advance(run.font, run.text, size);
      marks.add_text(run.font, run.text, size, {x, baseline}, text.color);
      x += advance;
    }
    baseline -= size;
    start = end + 1;
  }
}

// Helvetica has no glyphs for these fractions.
std::string plain_fractions(std::string_view label) {
  std::string out;
  for (std::size_t at = 0; at < label.size();) {
    const char32_t c = base::next_scalar(label, at);
    if (c == U'\u00BD') out += "1/2 ";
    else if (c == U'\u2153') out += "1/3 ";
    else if (c == U'\u2154') out += "2/3 ";
    else base::append_utf8(out, c);
  }
  return out;
}

void draw_barre(PageMarks& marks, const core::BarreData& barre) {
  const base::Point s = marks.page_point(barre.start), e = marks.page_point(barre.end);
  const float dx = e.x - s.x, dy = e.y - s.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Dashes of 5 points every 8, whatever the zoom.
  PathBuilder path(s);
  if (length > 0 && std::isfinite(length)) {
    auto at = [&](float o) { return base::Point{s.x + dx * o / length, s.y + dy * o / length}; };
    for (float o = 0;; o += 8) {
      if (o > 0) path.move_to(at(o));
      path.line_to(at(std::min(o + 5, length)));
      if (!(length > o + 8)) break;
    }
  }
  marks.add(std::move(path).stroked(barre.color, barre.thickness / marks.zoom()));

  const FontSet& fonts = marks.fonts();
  const render::FontId font = fonts.label.value_or(fonts.helvetica);
  std::string label = fonts.label ? barre.label : plain_fractions(barre.label);
  const float size = 16 / marks.zoom(), gap = 5 / marks.zoom();
  const auto box = marks.editor().text_bounds(font, label, size);
  const float w = box ? box->right - box->left : 16;
  const float v = box ? 0.35f * (box->top - box->bottom) : 5.6f;
  const float left = std::isnan(barre.end.x) ? barre.start.x : std::min(barre.start.x, barre.end.x);
  marks.add_text(font, std::move(label), size, {left * marks.width() - w - gap, s.y - v}, barre.color);
}

}  // namespace

void draw_text_boxes(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::TextData* text : records_on_page(annotations.texts, marks.page())) draw_text_box(marks, *text);
}

void draw_barres(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::BarreData* barre : records_on_page(annotations.barres, marks.page())) draw_barre(marks, *barre);
}

}  // namespace tolvarine::client::exports::annotated_pdf
