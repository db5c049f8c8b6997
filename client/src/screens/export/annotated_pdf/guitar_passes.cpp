// Ligados: a bow between two notes and its articulation outside the apex.
#include "screens/export/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/paint/ligado_bow.hpp"

namespace tolvarine::client::screens::annotated_pdf {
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

}  // namespace

void draw_ligados(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::LigadoData* ligado : records_on_page(annotations.ligados, marks.page())) draw_ligado(marks, *ligado);
}

}  // namespace tolvarine::client::screens::annotated_pdf
