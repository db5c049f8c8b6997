/*
 * Turns the result of the page pass into plain lists for callers: heads, dots, flags and beams,
 * classified glyphs, accidental boxes and open head centres. Each of those functions runs the
 * whole pass again on its own, so a caller wanting several lists pays for it each time. Symbols
 * are walked in the pass's order and one whose glyph cannot be found is left out. join_segments
 * needs no pass and only reshapes the page's lines.
 */
#include "tolvarine/score_reader/page/products.hpp"

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {
namespace {

bool head_or_note(const GlyphSymbol& s) { return s.kind == SymbolKind::Head || s.kind == SymbolKind::Note; }

// Only x moves, by half the glyph's extent; y stays that of the glyph's origin.
FracPoint centre_of(const TextGlyph& g) { return {g.x + g.extent / 2, g.y}; }

std::uint32_t smufl_accidental(AccidentalKind k) {
  switch (k) {
    case AccidentalKind::Sharp: return 0xE262;
    case AccidentalKind::Flat: return 0xE260;
    case AccidentalKind::Natural: return 0xE261;
    case AccidentalKind::DoubleSharp: return 0xE263;
    case AccidentalKind::DoubleFlat: return 0xE264;
  }
  // Reached by a value outside the listed kinds; 0 is no SMuFL code point.
  return 0;
}

}  // namespace

PageSymbolLists sort_page_symbols(const PagePrimitives& page) {
  const PagePass pass = run_page_pass(page);
  PageSymbolLists out;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (!g) continue;
    if (head_or_note(s.symbol)) out.heads.push_back(centre_of(*g));
    else if (s.symbol.kind == SymbolKind::Dot) out.dots.push_back({g->x, g->y, g->extent});
    else if (s.symbol.kind == SymbolKind::Flag) out.flags.push_back({g->x, g->y, g->extent, s.symbol.number});
  }
  // The least beam thickness comes from the staves, so the quads can be sorted only after the pass
  // has run.
  out.beam_quads = bar_quads(page.quads, pass.page_size[0], pass.page_size[1], thinnest_beam(pass.staves));
  return out;
}

std::vector<ClassifiedGlyph> classified_glyphs(const PagePrimitives& page) {
  const PagePass pass = run_page_pass(page);
  std::vector<ClassifiedGlyph> out;
  for (const PageSymbol& s : pass.symbols) {
    // Unlike in sort_page_symbols, a symbol without a staff is dropped, since each entry names its
    // staff.
    if (!s.staff || !pass.glyph_of(s)) continue;
    if (s.symbol.kind == SymbolKind::Unknown || s.symbol.kind == SymbolKind::Ignored) continue;
    out.push_back({*s.staff, s.glyph, s.symbol});
  }
  return out;
}

std::vector<AccidentalBox> symbol_boxes(const PagePrimitives& page) {
  const PagePass pass = run_page_pass(page);
  const float ratio = page.page_size[1] > 0 ? page.page_size[0] / page.page_size[1] : 1.0f;
  std::vector<AccidentalBox> out;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (s.symbol.kind != SymbolKind::Accidental || !s.staff || *s.staff >= pass.staves.size() || !g) continue;
    // The staff's space is in points; divided by the page height it becomes a fraction, the unit
    // of the glyph's origin.
    const float a = pass.staves[*s.staff].space / pass.page_size[1];
    if (auto box = accidental_box(*s.staff, {g->x, g->y}, g->extent, a, ratio, s.symbol.accidental))
      out.push_back(*box);
  }
  return out;
}

// SMuFL extents are in staff spaces with y growing upward, while page y grows downward: ymax gives
// the box's top edge and ymin its bottom. The left edge is the origin itself, not xmin.
std::optional<AccidentalBox> accidental_box(std::size_t staff, FracPoint origin, float width, float space, float ratio,
                                            AccidentalKind kind) {
  const auto extents = smufl_glyph_data(smufl_accidental(kind));
  if (!extents) return std::nullopt;
  const auto [xmin, ymin, xmax, ymax] = *extents;
  // A width that is zero, negative or NaN is replaced by the symbol's own. `space` is a fraction
  // of the page height, so dividing by width over height makes it one of the width: on a 600 by
  // 800 page a space of 0.01 (8 points) gives 0.01 / 0.75 = 0.0133, again 8 points.
  if (!(width > 0)) width = (xmax - xmin) * space / ratio;
  return AccidentalBox{staff,
                       origin.x,
                       origin.y - ymax * space,
                       origin.x + width,
                       origin.y - ymin * space,
                       origin,
                       static_cast<std::uint8_t>(kind)};
}

std::vector<FracPoint> selected_head_centres(const PagePrimitives& page) {
  const PagePass pass = run_page_pass(page);
  std::vector<FracPoint> out;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (!g || !head_or_note(s.symbol)) continue;
    if (is_open_head(s.symbol.head)) out.push_back(centre_of(*g));
  }
  return out;
}

bool is_open_head(HeadKind k) {
  return k == HeadKind::Half || k == HeadKind::Whole || k == HeadKind::Breve || k == HeadKind::Longa ||
         k == HeadKind::HollowDiamond;
}

// Horizontal lines come first, so an index below their count is a horizontal line and the rest are
// vertical.
std::vector<PageSegment> join_segments(const PagePrimitives& page) {
  std::vector<PageSegment> out;
  out.reserve(page.horizontal_lines.size() + page.vertical_lines.size());
  for (const HorizontalLine& l : page.horizontal_lines) out.push_back({l.x_from, l.y, l.x_to, l.y});
  for (const VerticalLine& l : page.vertical_lines) out.push_back({l.x, l.y_from, l.x, l.y_to});
  return out;
}

}  // namespace tolvarine::score_reader
