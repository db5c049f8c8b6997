/*
 * Gathers from a page's primitives the boxes, positions and line thicknesses that transposing
 * needs. Symbols come from two sources, classified font glyphs and signs drawn as paths or words,
 * and both feed the same lists, which are sorted by left edge once they are complete. Digit and
 * ornament boxes keep the index of their glyph, which lets read_page_geometry replace ornament
 * boxes with the ink from a second, fully outlined reading of the page.
 */
#include "tolvarine/core/transpose/page_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/total_order.hpp"
#include "tolvarine/core/score_map/detection/page.hpp"
#include "tolvarine/score_reader/scene/drawn_symbols.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::core::transpose {

using base::total_less;
namespace {

namespace sr = score_reader;

std::optional<base::Rect> outline_box(const sr::PagePrimitives& p, std::size_t glyph) {
  if (glyph >= p.glyph_paths.size() || !p.glyph_paths[glyph]) return std::nullopt;
  const base::Rect& box = p.glyph_paths[glyph]->box;
  // Written as negated comparisons so that a box with a NaN edge is turned away as well.
  if (!(box.right > box.left) || !(box.bottom > box.top)) return std::nullopt;  // an empty outline
  return box;
}

// The ink of an ornament glyph: its outline's box, else the box of the
// music font's sign of that kind set at the glyph's origin and size (four
// staff spaces to the size).
std::optional<base::Rect> ornament_ink(const sr::PagePrimitives& p, std::size_t glyph, sr::OrnamentKind kind,
                                       float aspect) {
  if (const auto box = outline_box(p, glyph)) return box;
  const auto sign = sr::smufl_glyph_data(ornament_code(kind));
  if (!sign || glyph >= p.glyphs.size()) return std::nullopt;
  const sr::TextGlyph& g = p.glyphs[glyph];
  const float space = g.size / 4;
  // Sizes are measured against the page's height, so widths are divided by the aspect: a size of
  // 0.03 gives a space of 0.0075, which is 0.01 across at an aspect of 0.75. The sign's box counts
  // upwards and the page downwards, so its upper edge, entry 3, gives the top.
  return base::Rect{g.x + (*sign)[0] * space / aspect, g.y - (*sign)[3] * space, g.x + (*sign)[2] * space / aspect,
                    g.y - (*sign)[1] * space};
}

bool digit_one_to_six(std::uint32_t c) { return c >= '1' && c <= '6'; }

// The median width of the samples whose length passes the filter, as a fraction of the page
// height; empty when there is no median. A median of 0.8 on a page 800 high gives 0.001. Only the
// width is scaled here, the length is tested as stored.
std::optional<float> thickness(const std::vector<sr::LineWidth>& samples, float h, auto keep) {
  std::vector<float> widths;
  for (const auto& s : samples)
    if (keep(s.length)) widths.push_back(s.width);
  const auto m = positive_median(std::move(widths));
  if (!m) return std::nullopt;
  return *m / h;
}

}  // namespace

std::optional<float> positive_median(std::vector<float> values) {
  // The negated test drops zero, negative and NaN widths alike, so they cannot pull the median
  // down or upset its ordering.
  std::erase_if(values, [](float v) { return !(v > 0); });
  return median_value(std::move(values));
}

PageGeometry derive_page_geometry(const sr::PagePrimitives& p) {
  PageGeometry g;
  const float w = p.page_size[0], h = p.page_size[1];
  // A page without height is treated as square, which keeps later divisions by the aspect finite.
  g.aspect = h > 0 ? w / h : 1.0f;
  g.segments = sr::join_segments(p);
  g.symbol_boxes = sr::symbol_boxes(p);
  g.symbol_positions = sr::sort_page_symbols(p);
  g.item_positions = sr::selected_head_centres(p);
  g.texts = p.texts;
  // There may be fewer profiles than arcs; an arc without one gets an empty profile.
  for (std::size_t i = 0; i < p.arcs.size(); ++i)
    g.curves.push_back({p.arcs[i], i < p.arc_profiles.size() ? p.arc_profiles[i] : std::vector<sr::ProfileSample>{}});

  for (const sr::ClassifiedGlyph& c : sr::classified_glyphs(p)) {
    const sr::TextGlyph& glyph = p.glyphs[c.glyph];
    g.page_items.push_back({c.staff, glyph.x, glyph.x + glyph.extent, glyph.y, c.symbol, glyph.size});
    if (c.symbol.kind == sr::SymbolKind::Ornament)
      if (const auto box = ornament_ink(p, c.glyph, c.symbol.ornament, g.aspect))
        g.ornament_boxes.push_back({c.glyph, c.staff, c.symbol.ornament, box->left, box->top, box->right, box->bottom});
    if (c.symbol.kind != sr::SymbolKind::Digit) continue;
    // A first estimate for a digit without an outline: its advance across, and from the baseline
    // up to 0.72 of its size. At size 0.02 and y 0.5 the top is 0.4856. An outline, where there is
    // one, replaces all four edges.
    DigitBox d{c.glyph, c.symbol.number, glyph.x, glyph.y - 0.72f * glyph.size, glyph.x + glyph.extent, glyph.y};
    if (const auto box = outline_box(p, c.glyph)) {
      d.x0 = box->left;
      d.y0 = box->top;
      d.x1 = box->right;
      d.y1 = box->bottom;
    }
    g.digit_boxes.push_back(d);
  }
  // What the page draws as paths or sets as words (abcm2ps's clefs, keys,
  // meters, flags and dots), read as the staves' symbols are.
  for (const sr::DrawnSymbol& d : sr::drawn_symbols(p)) {
    g.page_items.push_back({d.staff, d.x0, d.x1, d.y, d.symbol, d.size});
    if (d.symbol.kind == sr::SymbolKind::Dot) g.symbol_positions.dots.push_back({d.x0, d.y, d.x1 - d.x0});
    if (d.symbol.kind == sr::SymbolKind::Flag)
      g.symbol_positions.flags.push_back({d.x0, d.y, d.x1 - d.x0, d.symbol.number});
    if (d.symbol.kind == sr::SymbolKind::Head && sr::is_open_head(d.symbol.head))
      g.item_positions.push_back({(d.x0 + d.x1) / 2, d.y});
    if (d.symbol.kind != sr::SymbolKind::Accidental) continue;
    // A quarter of the symbol's size is the staff space. Where no box can be made, the accidental
    // stays in page_items but gets no symbol box.
    if (auto box = sr::accidental_box(d.staff, {d.x0, d.y}, d.x1 - d.x0, d.size / 4, g.aspect, d.symbol.accidental))
      g.symbol_boxes.push_back(*box);
  }
  // Sorted only after both loops have added their items; at the same left edge, classified glyphs
  // stay ahead of drawn symbols.
  std::stable_sort(g.page_items.begin(), g.page_items.end(),
                   [](const PageItem& a, const PageItem& b) { return total_less(a.x0, b.x0); });

  // At least 1, so that a page size of zero does not divide by zero.
  const float height = std::max(h, 1.0f);
  // Length tells the lines apart: level ones above 0.3 are staff lines, those below 0.03 ledger
  // lines, and lengths between count for neither. Upright ones count as stems from 0.01 up to but
  // not including 0.06, so one of 0.08 is left out.
  g.staff_line_thickness = thickness(p.horizontal_line_widths, height, [](float len) { return len > 0.3f; });
  g.ledger_line_thickness = thickness(p.horizontal_line_widths, height, [](float len) { return len < 0.03f; });
  g.stem_thickness = thickness(p.vertical_line_widths, height, [](float len) { return len >= 0.01f && len < 0.06f; });

  std::vector<base::Point> digits;
  // The point tested is about the digit's middle: half its advance across and 0.3 of its size
  // above the baseline.
  for (const sr::TextGlyph& glyph : p.glyphs)
    if (digit_one_to_six(glyph.unicode)) digits.push_back({glyph.x + 0.5f * glyph.extent, glyph.y - 0.3f * glyph.size});
  for (const sr::PageText& t : p.texts)
    if (t.text.size() == 1 && digit_one_to_six(static_cast<unsigned char>(t.text[0])))
      digits.push_back({(t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2});
  // A round shape counts when the middle of some digit from 1 to 6 lies strictly inside it, and is
  // added once however many it holds.
  for (const base::Rect& c : p.round_shapes)
    if (std::any_of(digits.begin(), digits.end(),
                    [&](base::Point d) { return c.left < d.x && d.x < c.right && c.top < d.y && d.y < c.bottom; }))
      g.circled_digit_boxes.push_back(c);
  return g;
}

PageGeometry read_page_geometry(const sr::PdfScore& pdf, std::size_t page_index) {
  auto primitives = sr::read_pdf_page(pdf, page_index);
  // A page that cannot be read gives an empty geometry, not an error.
  if (!primitives) return {};
  // The first reading already carries the outlines of the digit glyphs.
  PageGeometry g = derive_page_geometry(*primitives);
  // A named ornament glyph comes without its outline, and engravers set
  // their origins differently (LilyPond's at the sign's middle): a second
  // reading that outlines every glyph gives their ink, where it reads the
  // same glyphs.
  if (!g.ornament_boxes.empty())
    if (auto outlined = sr::read_page_primitives(pdf, page_index, true);
        outlined && outlined->glyphs.size() == primitives->glyphs.size())
      for (OrnamentBox& o : g.ornament_boxes)
        if (const auto box = outline_box(*outlined, o.glyph)) {
          // Boxes are matched by glyph index, hence the check that both readings hold equally many
          // glyphs. An ornament still without an outline keeps its earlier box.
          o.x0 = box->left;
          o.y0 = box->top;
          o.x1 = box->right;
          o.y1 = box->bottom;
        }
  return g;
}

}  // namespace tolvarine::core::transpose
