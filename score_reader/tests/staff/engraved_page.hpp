#pragma once
// An engraved fixture page turned into what the staff reader is handed, the
// plain way (page points, y down): the page pass's staves, one symbol list per
// staff from the shown glyphs (and, on pages
// drawn as paths, the outline shapes the templates recognise), the vertical
// lines as strokes (an outline drawn as several close lines counts once) and
// the beam parallelograms as beams. A symbol's y is its glyph's origin and its
// height the font size, or four spaces scaled by the template for a shape; a
// word "8" set just below a staff is an octave mark.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "notation/staff_input.hpp"
#include "page/staff_detection.hpp"
#include "pdf_test_support.hpp"
#include "symbols/shown_glyphs.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader::testing {

struct EngravedPage {
  PagePrimitives page;
  float width = 0, height = 0;
  std::vector<StaffGeometry> staves;
  std::vector<std::vector<StaffSymbol>> symbols;  // per staff, in page order
  std::vector<StemLine> strokes;
  std::vector<BeamLine> beams;

  // The symbols of a staff that are noteheads, left to right (a chord top down).
  std::vector<std::size_t> heads_in_x_order(std::size_t staff, float chord_tolerance = 0.5f) const {
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < symbols[staff].size(); ++i)
      if (is_notehead(symbols[staff][i].symbol)) heads.push_back(i);
    const auto& s = symbols[staff];
    const float tolerance = chord_tolerance * staves[staff].space;
    std::stable_sort(heads.begin(), heads.end(), [&](std::size_t a, std::size_t b) {
      if (std::fabs(s[a].x - s[b].x) >= tolerance) return s[a].x < s[b].x;
      return s[a].y < s[b].y;
    });
    return heads;
  }
};

// The page pass's five-line staves.
inline std::vector<StaffGeometry> find_staves(const PagePrimitives& p, float w, float h) {
  std::vector<StaffGeometry> staves;
  for (const StaffLines& s : score_reader::find_staves(p, std::max(w, 1.0f), std::max(h, 1.0f), 5))
    staves.push_back({s.top, s.bottom, s.x0, s.x1, s.space, false});
  return staves;
}

// The staff a point belongs to: the nearest within six spaces of its lines.
inline std::optional<std::size_t> staff_of(const std::vector<StaffGeometry>& staves, float y) {
  std::optional<std::size_t> best;
  float best_d = 0;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    const float d = y < staves[i].top ? staves[i].top - y : (y > staves[i].bottom ? y - staves[i].bottom : 0);
    if (d < 6 * staves[i].space && (!best || d < best_d)) best = i, best_d = d;
  }
  return best;
}

inline EngravedPage engraved_page(const std::string& fixture) {
  EngravedPage out;
  const auto bytes = read_fixture(fixture);
  auto score = open_pdf_document(bytes);
  if (!score) return out;
  out.page = read_pdf_page(*score, 0).value();
  const float w = out.page.page_size[0], h = out.page.page_size[1];
  out.width = w;
  out.height = h;
  out.staves = find_staves(out.page, w, h);
  out.symbols.resize(out.staves.size());
  for (const TextGlyph& g : out.page.glyphs) {
    const auto staff = staff_of(out.staves, g.y * h);
    if (!staff) continue;
    out.symbols[*staff].push_back({g.x * w, g.extent * w, g.y * h, g.size * h, 0, classify_shown_glyph(g)});
  }
  for (const PageText& t : out.page.texts) {
    const float base = t.box.bottom * h;
    const auto staff = staff_of(out.staves, base);
    if (t.text != "8" || !staff) continue;
    const StaffGeometry& g = out.staves[*staff];
    if (base > g.bottom && base < g.bottom + 3 * g.space)
      out.symbols[*staff].push_back(
          {t.box.left * w, t.box.width() * w, base, t.size * h, 0, GlyphSymbol::of(SymbolKind::ClefOctave)});
  }
  if (out.page.glyphs.empty()) {
    const TemplateFilter filter = producer_template_filter(out.page.engraver);
    for (const ShapeRecord& shape : out.page.shapes) {
      const float cy = (shape.box.top + shape.box.bottom) / 2 * h;
      const auto staff = staff_of(out.staves, cy);
      if (!staff) continue;
      const float s = out.staves[*staff].space;
      const auto m = match_outline_templates(shape, w, h, s, filter);
      if (!m) continue;
      out.symbols[*staff].push_back(
          {shape.box.left * w, shape.box.width() * w, cy + m->origin_offset, 4 * s * m->scale_ratio, 0, m->symbol});
    }
  }
  for (auto& list : out.symbols)
    std::stable_sort(list.begin(), list.end(), [](const StaffSymbol& a, const StaffSymbol& b) { return a.x < b.x; });
  // An outline stroked as close parallel lines of one length is one stroke,
  // at their middle.
  std::vector<std::pair<float, float>> spread;  // least and greatest x of each stroke's lines
  for (const VerticalLine& v : out.page.vertical_lines) {
    const StemLine k{v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h};
    std::size_t i = 0;
    while (i < out.strokes.size() &&
           !(k.x > spread[i].first - 0.4f && k.x < spread[i].second + 0.4f &&
             std::fabs(out.strokes[i].top - k.top) < 0.1f && std::fabs(out.strokes[i].bottom - k.bottom) < 0.1f))
      ++i;
    if (i == out.strokes.size()) {
      out.strokes.push_back(k);
      spread.emplace_back(k.x, k.x);
    }
    spread[i] = {std::min(spread[i].first, k.x), std::max(spread[i].second, k.x)};
    out.strokes[i].x = (spread[i].first + spread[i].second) / 2;
  }
  // Beams: parallelograms with two vertical sides at least a space apart.
  const float space = out.staves.empty() ? 5 : out.staves.front().space;
  for (const FracQuad& q : out.page.quads) {
    std::array<base::Point, 4> p;
    for (int i = 0; i < 4; ++i) p[i] = {q.p[i].x * w, q.p[i].y * h};
    std::sort(p.begin(), p.end(), [](const base::Point& a, const base::Point& b) { return a.x < b.x; });
    if (std::fabs(p[0].x - p[1].x) > 0.1f || std::fabs(p[2].x - p[3].x) > 0.1f || p[2].x - p[0].x < space) continue;
    const float thickness = std::fabs(p[0].y - p[1].y);
    if (thickness > space) continue;
    out.beams.push_back({p[0].x, (p[0].y + p[1].y) / 2, p[2].x, (p[2].y + p[3].y) / 2, thickness});
  }
  return out;
}

}  // namespace tolvarine::score_reader::testing
