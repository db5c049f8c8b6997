// Ligados (a bow between two notes and its articulation outside the apex)
// and fretboard diagrams (chord boxes with their dots, marks and labels).
#include <algorithm>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/paint/ligado_bow.hpp"
#include "tolvarine/client/paint/marks/fretboard_shape.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

void draw_ligado(PageMarks& marks, const core::LigadoData& ligado) {
  const base::Point s = marks.page_point(ligado.start), e = marks.page_point(ligado.end);
  // A positive bow sags towards the bottom of the page: down, with y up.
  const float bow = ligado.bow;
  const paint::LigadoBow shape = paint::ligado_bow(s, e, -bow * marks.height());
  // The quadratic bow as its one cubic.
  auto two_thirds = [&](base::Point from) {
    return base::Point{from.x + 2 * (shape.control.x - from.x) / 3, from.y + 2 * (shape.control.y - from.y) / 3};
  };
  PathBuilder path(s);
  path.curve_to(two_thirds(s), two_thirds(e), e);
  marks.add(std::move(path).stroked(ligado.color, ligado.thickness / marks.zoom()));
  if (ligado.articulation.empty()) return;

  // Centred on the chord's middle; its bottom edge the gap above an apex
  // that bows up, else its top edge the gap below the apex.
  const render::FontId font = marks.fonts().helvetica;
  const float size = ligado.text_size / marks.zoom();
  const float gap = paint::kLigadoTextGap;
  base::Point origin{shape.apex.x, bow < 0 ? shape.apex.y + gap : shape.apex.y - gap - size};
  if (auto box = marks.editor().text_bounds(font, ligado.articulation, size))
    origin = {shape.apex.x - (box->left + box->right) / 2,
              bow < 0 ? shape.apex.y + gap - box->bottom : shape.apex.y - gap - box->top};
  marks.add_text(font, ligado.articulation, size, origin, ligado.color);
}

namespace fb = paint::fretboard;

// A diagram's text in Helvetica, or in the music font when it is more than
// ASCII; without that font its sharps and flats are spelled out.
void add_diagram_text(PageMarks& marks, std::string text, float size, base::Point centre, const core::Color& colour) {
  const FontSet& fonts = marks.fonts();
  render::FontId font = fonts.helvetica;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (fonts.noto_music) {
      font = *fonts.noto_music;
    } else {
      std::string plain;
      for (std::size_t at = 0; at < text.size();) {
        const char32_t c = base::next_scalar(text, at);
        if (c == U'\u266F') plain += '#';
        else if (c == U'\u266D') plain += 'b';
        else base::append_utf8(plain, c);
      }
      text = std::move(plain);
    }
  }
  marks.add_centred_text(font, std::move(text), size, centre, colour);
}

void draw_fretboard(PageMarks& marks, const core::FretboardDiagramData& d) {
  const float s = d.size / marks.zoom();
  const std::uint8_t rows = core::fretboard_rows(d.num_frets);
  const float f = fb::kRow * s;
  const core::FretboardMargins margins = core::fretboard_diagram_margins(s, d.starting_fret, d.tuning);
  const base::Point p = marks.page_point(d.pos);
  const float g = p.x + margins.left, t = p.y - margins.top, b = t - static_cast<float>(rows) * f;
  auto x = [&](std::uint8_t string) { return g + core::string_x_offset(string, s); };
  auto row_y = [&](std::uint8_t row) { return t - fb::row_middle(row, s); };
  const bool at_nut = d.starting_fret < 2;

  // The strings, then the fret lines; the nut stands for the top line at
  // the open position.
  PathBuilder grid({g, t});
  for (std::uint8_t i = 1; i <= 6; ++i) grid.move_to({x(i), t}).line_to({x(i), b});
  for (std::uint8_t j = at_nut ? 1 : 0; j <= rows; ++j) {
    const float y = t - static_cast<float>(j) * f;
    grid.move_to({g, y}).line_to({g + s, y});
  }
  marks.add(std::move(grid).stroked(d.color, fb::kLine * s));
  if (at_nut) marks.add(std::move(PathBuilder({g, t}).line_to({g + s, t})).stroked(d.color, fb::kNut * s));
  if (d.barre && (*d.barre)[0] < rows) {  // row, string, string
    const auto [row, a, c] = *d.barre;
    marks.add(std::move(PathBuilder({x(std::max(a, c)), row_y(row)}).line_to({x(std::min(a, c)), row_y(row)}))
                  .stroked(d.color, fb::kBarre * s));
  }
  struct Pending {
    std::string text;
    base::Point centre;
    float size;
    core::Color colour;
  };
  std::vector<Pending> texts;
  for (const auto& [string, row, finger] : d.dots) {
    if (row >= rows) continue;
    const base::Point c{x(string), row_y(row)};
    // The circle left open: its four arcs end where it started.
    PathBuilder dot = circle_path(c, fb::kDot * s);
    dot.path.steps.pop_back();
    marks.add(std::move(dot).filled(d.color));
    static constexpr const char* kFingers[] = {"1", "2", "3", "4", "T"};
    if (finger >= 1 && finger <= 5)
      texts.push_back({kFingers[finger - 1], c, fb::kFingerSize * s, {255, 255, 255, d.color[3]}});
  }
  for (std::uint8_t i = 1; i <= 6; ++i) {
    const std::uint8_t mark = d.open_mute[i - 1];
    if (mark == 1 || mark == 2)
      texts.push_back({mark == 1 ? "O" : "X", {x(i), t + fb::kMarkRaise * s}, fb::kMarkSize * s, d.color});
  }
  // The numeral in the middle of the left margin, beside the first row.
  if (auto numeral = core::fret_position_label(d.starting_fret))
    texts.push_back({std::string(*numeral), {p.x + margins.left / 2, row_y(0)}, fb::kNumeralSize * s, d.color});
  if (auto tuning = core::custom_tuning_text(d.tuning))
    texts.push_back({*tuning, {g + 0.5f * s, p.y - fb::kTuningDrop * s}, fb::kTuningSize * s, d.color});
  for (Pending& text : texts) add_diagram_text(marks, std::move(text.text), text.size, text.centre, text.colour);
}

}  // namespace

void draw_ligados(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::LigadoData* ligado : records_on_page(annotations.ligados, marks.page())) draw_ligado(marks, *ligado);
}

void draw_fretboard_diagrams(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::FretboardDiagramData* d : records_on_page(annotations.fretboard_diagrams, marks.page()))
    draw_fretboard(marks, *d);
}

}  // namespace tolvarine::client::exports::annotated_pdf
