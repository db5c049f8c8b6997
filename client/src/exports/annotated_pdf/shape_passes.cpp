// Guides, fingerboards, harmonics, hairpins, keyboards, chord symbols and
// piano marks: each laid out by the same shape builder the board paints it
// from, its rectangles, lines, dots and labels then written into the page.
// The builders work in pixels of the page at the export's zoom.
#include <cmath>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/piano_mark.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/markup/geometry/violin_guide.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

// One mark laid out in pixels. The colour serves its lines, dots and labels; rectangles carry
// their own.
struct Laid {
  core::DiagramShapes shapes;
  core::Color color;
};

// Flat, natural and sharp are neighbours in Unicode, so one range test covers them.
bool accidental_sign(char32_t c) { return c >= U'\u266D' && c <= U'\u266F'; }

// The label cut where it passes into or out of the flat, natural and sharp
// signs: the signs in the music font, the rest in the label face, each
// stretch in Helvetica when neither covers it.
std::vector<TextRun> label_runs(PageMarks& marks, std::string_view text) {
  const FontSet& fonts = marks.fonts();
  // Signs try the music font first, words the label face first. Only words go on to the fallbacks.
  std::vector<render::FontId> signs, words;
  for (const auto& font : {fonts.noto_music, fonts.label})
    if (font) signs.push_back(*font);
  for (const auto& font : {fonts.label, fonts.noto_music})
    if (font) words.push_back(*font);
  words.insert(words.end(), fonts.fallbacks.begin(), fonts.fallbacks.end());
  std::vector<TextRun> runs;
  // For "B♭m7" the stretches are "B", "♭" and "m7", at bytes 0 to 1, 1 to 4 and 4 to 6. Offsets
  // are in bytes, and the cuts fall between whole characters.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at, next = at;
    const bool sign = accidental_sign(base::next_scalar(text, next));
    // Looks ahead with `after` and moves `end` only when the character is of the same kind, so the
    // one that breaks the stretch is left to start the next.
    for (end = next; end < text.size();) {
      std::size_t after = end;
      if (accidental_sign(base::next_scalar(text, after)) != sign) break;
      end = after;
    }
    const std::string_view stretch = text.substr(at, end - at);
    // One character that no listed font has sends its whole stretch to Helvetica, not just that
    // character; the other stretches keep their fonts.
    if (auto found = marks.font_runs(stretch, sign ? signs : words))
      runs.insert(runs.end(), found->begin(), found->end());
    else runs.push_back({fonts.helvetica, std::string(stretch)});
    at = end;
  }
  return runs;
}

void draw_shapes(PageMarks& marks, const Laid& laid) {
  // Dividing by the zoom turns pixels into points, and subtracting from the height turns y
  // upwards: at zoom 2 on a page 800 high, pixel (100, 200) becomes (50, 700).
  const float z = marks.zoom(), H = marks.height();
  auto at = [&](core::ShapePoint p) { return base::Point{p.x / z, H - p.y / z}; };
  // Rectangles go in first, then lines, dots and labels, so a mark's text comes after its own
  // background.
  for (const core::ShapeRect& r : laid.shapes.rects) {
    PathBuilder path(at({r.min_x, r.min_y}));
    path.line_to(at({r.max_x, r.min_y})).line_to(at({r.max_x, r.max_y})).line_to(at({r.min_x, r.max_y})).close();
    marks.add(std::move(path).filled(r.color));
  }
  for (const core::ShapeLine& line : laid.shapes.lines) {
    std::vector<base::Point> points;
    for (core::ShapePoint p : line.points) points.push_back(at(p));
    // The path below starts from the first point of a piece, so a line without points has to be
    // dropped here.
    if (points.empty()) continue;
    std::vector<std::vector<base::Point>> pieces;
    if (!line.dashed) {
      pieces.push_back(std::move(points));
    } else {
      // The board's dash pattern, in points.
      const float unit = std::max(line.width, 1.0f) / z;
      for (const toolkit::Shape& dash : paint::dashed_polyline(points, 4 * unit, 3 * unit, {}))
        pieces.push_back(std::get<toolkit::PathShape>(dash.kind).points);
    }
    for (const auto& piece : pieces) {
      PathBuilder path(piece.front());
      for (std::size_t i = 1; i < piece.size(); ++i) path.line_to(piece[i]);
      marks.add(std::move(path).stroked(laid.color, line.width / z));
    }
  }
  for (const core::ShapeDot& dot : laid.shapes.dots)
    marks.add(circle_path(at({dot.x, dot.y}), dot.radius / z).filled(laid.color));
  // Labels are centred by their ink, with all runs measured as one box, so a chord name with a
  // sign in another font is still centred as a whole.
  for (const core::ShapeLabel& label : laid.shapes.labels)
    if (!label.text.empty())
      marks.add_centred_runs(label_runs(marks, label.text), label.size / z, at({label.x, label.y}), laid.color);
}

}  // namespace

// Gathers the page's marks of eight kinds, laid out, then draws them in that order. Within a kind
// records_on_page sorts by id, so the same annotations give the same output.
void draw_shared_shape_marks(PageMarks& marks, const core::SidecarState& annotations) {
  // The layouts want the page in pixels, and draw_shapes divides by the same zoom again. A page
  // 600 points wide at zoom 1.5 is 900 pixels here; a mark at x = 0.5 is laid out at 450 and lands
  // at 300 points.
  const float z = marks.zoom(), W = marks.width() * z, H = marks.height() * z;
  const std::uint16_t page = marks.page();
  // Every kind before the next, whatever their places.
  std::vector<Laid> laid;
  for (const auto* r : records_on_page(annotations.violin_guides, page))
    laid.push_back({core::layout_violin_guide(*r, W, H), r->color});
  for (const auto* r : records_on_page(annotations.violin_fingerboards, page))
    laid.push_back({core::violin_fingerboard_layout_in_page(*r, W, H), r->color});
  for (const auto* r : records_on_page(annotations.violin_harmonics, page))
    laid.push_back({core::harmonic_layout_in_page(*r, W, H), r->color});
  for (const auto* r : records_on_page(annotations.hairpin_guides, page))
    laid.push_back({core::layout_hairpin_guide(*r, W, H), r->color});
  for (const auto* r : records_on_page(annotations.piano_guides, page))
    laid.push_back({core::layout_piano_guide(*r, W, H), r->color});
  for (const auto* r : records_on_page(annotations.piano_keyboards, page))
    laid.push_back({core::diagram_layout_in_page(*r, W, H), r->color});
  // Chord symbols and piano marks take a point instead of the page size, so the stored fraction is
  // scaled here. Their size is passed undivided, because draw_shapes applies the zoom.
  for (const auto* r : records_on_page(annotations.chord_stamps, page))
    laid.push_back({core::chord_symbol_runs(r->chord, r->style, r->pos.x * W, r->pos.y * H, r->size), r->color});
  for (const auto* r : records_on_page(annotations.piano_marks, page))
    laid.push_back({core::layout_piano_mark(r->mark, r->pos.x * W, r->pos.y * H, r->size), r->color});
  for (const Laid& item : laid) draw_shapes(marks, item);
}

}  // namespace tolvarine::client::exports::annotated_pdf
