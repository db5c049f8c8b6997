#include "page/page_pass.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "page/head_staff.hpp"
#include "page/ottavas.hpp"
#include "page/page_words.hpp"
#include "page/staff_detection.hpp"
#include "page/staff_matchers.hpp"
#include "page/tuplets.hpp"
#include "page/voltas.hpp"
#include "symbols/shown_glyphs.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

namespace {

template <typename Admits>
std::optional<std::size_t> nearest_staff(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                         float left, float right, Admits admits) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    // Most staves are far from the point: that is tested first.
    const StaffLines& s = staves[i];
    if (!(s.top - vertical * s.space < y && y < s.bottom + vertical * s.space)) continue;
    if (!(s.x0 - left * s.space < x && x < s.x1 + right * s.space)) continue;
    if (!admits(i)) continue;
    const float d = staff_band_distance(s, y);
    if (!best || base::total_less(d, best_distance)) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

std::optional<std::size_t> staff_near(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                      float left, float right) {
  return nearest_staff(staves, x, y, vertical, left, right, [](std::size_t) { return true; });
}

std::optional<std::size_t> staff_near_masked(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                             float left, float right, const std::vector<bool>& eligible) {
  return nearest_staff(staves, x, y, vertical, left, right,
                       [&](std::size_t i) { return i < eligible.size() && eligible[i]; });
}

std::optional<std::size_t> staff_near_across(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                             float left, float right, std::size_t reference, float reference_y) {
  if (reference >= staves.size()) return std::nullopt;
  const float line = staves[reference].bottom;
  const bool below = reference_y > line;
  return nearest_staff(staves, x, y, vertical, left, right,
                       [&](std::size_t i) { return i != reference && (staves[i].top > line) == below; });
}

namespace {

void sort_by_top(std::vector<StaffLines>& staves) {
  base::sort_stable(staves.begin(), staves.end(),
                    [](const StaffLines& a, const StaffLines& b) { return base::total_less(a.top, b.top); });
}

// MuseScore draws a percussion staff of one line: a long line with a
// percussion clef at its left end.
// `symbols`: the symbol of each of the page's glyphs.
void add_one_line_staves(const PagePrimitives& page, std::span<const GlyphSymbol> symbols, float w, float h,
                         std::vector<StaffLines>& staves) {
  const std::vector<std::array<float, 3>> clefs = percussion_clef_marks(page.glyphs, symbols, w, h);
  if (clefs.empty()) return;
  struct Line {
    float y, x0, x1;
  };
  std::vector<Line> segments;
  for (const HorizontalLine& l : page.horizontal_lines)
    segments.push_back({l.y * h, std::min(l.x_from, l.x_to) * w, std::max(l.x_from, l.x_to) * w});
  base::sort_stable(segments.begin(), segments.end(), [](const Line& a, const Line& b) {
    if (base::total_less(a.y, b.y)) return true;
    if (base::total_less(b.y, a.y)) return false;
    return base::total_less(a.x0, b.x0);
  });
  std::vector<Line> merged;
  for (const Line& s : segments) {
    bool absorbed = false;
    for (std::size_t k = merged.size(); k-- > 0;) {
      if (!(std::fabs(merged[k].y - s.y) < 0.4f)) break;
      if (s.x0 <= merged[k].x1 + 1.0f) {
        if (s.x1 > merged[k].x1) merged[k].x1 = s.x1;
        absorbed = true;
        break;
      }
    }
    if (!absorbed) merged.push_back(s);
  }
  std::vector<StaffLines> made;
  for (const Line& l : merged) {
    if (!(l.x1 - l.x0 >= 0.15f * w)) continue;
    // Each mark: the clef's x, y and the staff space it sets.
    const auto clef = std::find_if(clefs.begin(), clefs.end(), [&](const std::array<float, 3>& c) {
      return c[2] >= 1.0f && l.x0 - c[2] < c[0] && c[0] < l.x0 + 6 * c[2] && std::fabs(c[1] - l.y) < 0.3f * c[2];
    });
    if (clef == clefs.end()) continue;
    const float s = (*clef)[2];
    const bool in_staff = std::any_of(staves.begin(), staves.end(), [&](const StaffLines& f) {
      return f.bottom > l.y - 3 * s && f.top < l.y + 3 * s;
    });
    const bool again = std::any_of(made.begin(), made.end(),
                                   [&](const StaffLines& n) { return std::fabs(n.top + 2 * n.space - l.y) < 0.4f; });
    if (in_staff || again) continue;
    made.push_back({l.y - 2 * s, l.y + 2 * s, l.x0, l.x1, s, 1});
  }
  if (made.empty()) return;
  staves.insert(staves.end(), made.begin(), made.end());
  sort_by_top(staves);
}

// Ledger lines drawn as flat filled shapes on a staff are no beams.
bool ledger_like(const std::vector<StaffLines>& staves, const BeamBand& b) {
  if (!(std::fabs(b.y0 - b.y1) < 0.1f)) return false;
  const auto staff = staff_near(staves, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, 6, 0, 0);
  if (!staff) return false;
  const float sp = staves[*staff].space;
  return b.thickness <= 0.18f * sp && b.x1 - b.x0 <= 3 * sp;
}

// A head beyond the margins of every staff: the nearest staff within
// `kFarthestLedgerHead` spaces that takes it (its ledger lines drawn each
// space of the way), the first on ties.
std::optional<std::size_t> far_head_staff(const PagePass& pass, float cx, float y, const HeadStaffs& heads) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const float d = staff_band_distance(pass.staves[i], y);
    if (!(d <= kFarthestLedgerHead * pass.staves[i].space) || !heads.fits(i, cx, y)) continue;
    if (!best || base::total_less(d, best_distance)) best = i, best_distance = d;
  }
  return best;
}

// A rest beyond the margins of every staff: the nearest staff with a head
// standing three spaces or more outside its lines on the rest's side, within
// four spaces of it in height and ten in x or in the rest's bar. A voice on
// ledger lines far below (or above) its staff has its rests set out there
// beside its notes, a closing rest out there after them too.
std::optional<std::size_t> far_rest_staff(const PagePass& pass, std::span<const PageSymbol> items, float cx, float y) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const StaffLines& s = pass.staves[i];
    const float sp = s.space, d = staff_band_distance(s, y);
    if (!(s.x0 - 3 * sp < cx && cx < s.x1 + 2 * sp) || (best && !base::total_less(d, best_distance))) continue;
    const bool below = y > s.bottom;
    const bool voiced = std::any_of(items.begin(), items.end(), [&](const PageSymbol& p) {
      if (p.symbol.kind != SymbolKind::Head || p.staff != i || p.glyph >= page.glyphs.size()) return false;
      const TextGlyph& g = page.glyphs[p.glyph];
      const float hx = (g.x + g.extent / 2) * w, hy = g.y * h;
      const float out = below ? hy - s.bottom : s.top - hy;
      return out >= 3 * sp && std::fabs(hy - y) <= 4 * sp &&
             (std::fabs(hx - cx) <= 10 * sp || !bar_line_between(pass, s, hx, cx));
    });
    if (voiced) best = i, best_distance = d;
  }
  return best;
}

// The nearly square frame, 0.8 to 4 spaces wide, that holds a digit at
// (cx, y) a little above its baseline: the digit is a string number.
std::optional<SymbolCircle> digit_frame(const PagePrimitives& page, const StaffLines& staff, float w, float h, float cx,
                                        float y) {
  const float sp = staff.space, f = y - 0.35f * sp;
  for (const auto* list : {&page.round_shapes, &page.medium_shapes})
    for (const FracRect& r : *list) {
      const float fw = r.width() * w;
      if (!(0.8f * sp <= fw && fw <= 4 * sp) || !(r.top * h < f && f < r.bottom * h) ||
          !(r.left * w < cx && cx < r.right * w))
        continue;
      if (std::fabs(fw / std::max(r.height() * h, 0.01f) - 1) < 0.3f)
        return SymbolCircle{r.left, r.top, r.right, r.bottom};
    }
  return std::nullopt;
}

// The item of every glyph: its symbol, the staff it stands on (heads far
// from every staff on the nearest that takes them, rests far from every staff
// on the nearest whose far heads stand by them, octave digits on the
// staff of their clef), the outline classifier asked for glyphs the text
// tells nothing of, and digits in a square frame read as string numbers.
// `symbols`: the symbol of each of the page's glyphs, its override marker
// applied.
std::vector<PageSymbol> build_page_items(const PagePass& pass, std::span<const GlyphSymbol> symbols) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<PageSymbol> out;
  out.reserve(page.glyphs.size());
  std::vector<base::Point> head_glyphs;
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    const TextGlyph& g = page.glyphs[i];
    PageSymbol p;
    p.glyph = i;
    p.symbol = i < symbols.size() ? symbols[i] : apply_override_marker(g);
    if (p.symbol.kind == SymbolKind::Head) head_glyphs.push_back({(g.x + g.extent / 2) * w, g.y * h});
    out.push_back(p);
  }
  // Made for the first head that asks for its staff.
  std::optional<HeadStaffs> head_staffs;
  const auto heads = [&]() -> const HeadStaffs& {
    if (!head_staffs) head_staffs.emplace(pass, std::move(head_glyphs));
    return *head_staffs;
  };
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    const TextGlyph& g = page.glyphs[i];
    PageSymbol& p = out[i];
    const float x = g.x * w, y = g.y * h;
    p.staff = staff_near(pass, x, y, 6, 3, 2);
    if (p.symbol.kind == SymbolKind::Unknown && p.staff && i < page.glyph_paths.size() && page.glyph_paths[i]) {
      const StaffLines& s = pass.staves[*p.staff];
      if (auto path = classify_path_glyph(*page.glyph_paths[i], w, h, s.space, s.top, g.font)) p.symbol = *path;
    }
    const float cx = (g.x + g.extent / 2) * w;
    if (p.symbol.kind == SymbolKind::Head && !p.staff) p.staff = far_head_staff(pass, cx, y, heads());
    if (p.symbol.kind == SymbolKind::Head && p.staff) p.staff = heads().staff_for(*p.staff, cx, y);
    if (p.symbol.kind == SymbolKind::ClefOctave)
      if (auto clef = clef_staff_of_octave_mark(pass, cx, y)) p.staff = clef;
    if (p.symbol.kind == SymbolKind::Digit && p.staff)
      if (auto frame = digit_frame(page, pass.staves[*p.staff], w, h, cx, y)) {
        p.symbol.kind = SymbolKind::StringNumber;
        p.circle = frame;
      }
  }
  for (PageSymbol& p : out)
    if (p.symbol.kind == SymbolKind::Rest && !p.staff) {
      const TextGlyph& g = page.glyphs[p.glyph];
      p.staff = far_rest_staff(pass, out, (g.x + g.extent / 2) * w, g.y * h);
    }
  return out;
}

using Matcher = std::optional<StaffChange> (*)(const PagePass&, std::size_t, float);

// One matcher over every symbol (or only heads without a staff), its answers
// written after all are collected.
void apply_matcher(PagePass& pass, Matcher m, float unit, bool unplaced_heads_only, bool lose) {
  std::vector<StaffChange> changes;
  for (std::size_t i = 0; i < pass.symbols.size(); ++i) {
    const PageSymbol& s = pass.symbols[i];
    if (unplaced_heads_only && (s.symbol.kind != SymbolKind::Head || s.staff)) continue;
    if (auto c = m(pass, i, unit)) changes.push_back(*c);
  }
  for (const StaffChange& c : changes) {
    pass.symbols[c.symbol].staff = c.staff;
    if (lose) pass.symbols[c.symbol].symbol.kind = SymbolKind::LostHead;
  }
}

// Heads on one stem with another head the staves do not agree on.
void mark_lost_heads(PagePass& pass, float sp0) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  struct Stroke {
    float x, lo, hi;
  };
  auto on = [&](const TextGlyph& g, const Stroke& v) {
    const float gy = g.y * h;
    return g.x * w - 0.2f * sp0 < v.x && v.x < (g.x + g.extent) * w + 0.2f * sp0 && v.lo - 0.6f * sp0 < gy &&
           gy < v.hi + 0.6f * sp0;
  };
  // The strokes long enough to be stems, in the page's order, and the heads
  // with their glyphs, in the symbols' order, found once for all the heads.
  std::vector<Stroke> stems;
  stems.reserve(page.vertical_lines.size());
  for (const VerticalLine& line : page.vertical_lines) {
    const Stroke v{line.x * w, std::min(line.y_from, line.y_to) * h, std::max(line.y_from, line.y_to) * h};
    if (v.hi - v.lo > 3 * sp0) stems.push_back(v);
  }
  std::vector<std::pair<const PageSymbol*, const TextGlyph*>> heads;
  heads.reserve(pass.symbols.size());
  for (const PageSymbol& G : pass.symbols)
    if (const TextGlyph* g = pass.glyph_of(G); G.symbol.kind == SymbolKind::Head && g) heads.emplace_back(&G, g);
  // Both searches look only near x. The stems by x (a stroke at no x is on
  // no head): a head's stem is the first, in the page's order, of those in
  // its reach. The heads by their left edge, with the widest head's width:
  // the heads on a stem are among those whose left edges lie that far
  // around it (a head at no finite place or width is looked at every time).
  // Each list in order of x, then of index; none holds an x that is not a
  // number.
  struct AtX {
    float x;
    std::uint32_t k;
  };
  const auto by_x = [](const AtX& a, const AtX& b) { return a.x < b.x || (a.x == b.x && a.k < b.k); };
  const auto left_of = [](const AtX& e, float x) { return e.x < x; };
  std::vector<AtX> stems_by_x;
  stems_by_x.reserve(stems.size());
  for (std::size_t k = 0; k < stems.size(); ++k)
    if (!std::isnan(stems[k].x)) stems_by_x.push_back({stems[k].x, static_cast<std::uint32_t>(k)});
  std::sort(stems_by_x.begin(), stems_by_x.end(), by_x);
  std::vector<AtX> heads_by_x;
  heads_by_x.reserve(heads.size());
  std::vector<std::size_t> heads_anywhere;
  float widest = 0;
  for (std::size_t k = 0; k < heads.size(); ++k) {
    const float left = heads[k].second->x * w, width = heads[k].second->extent * w;
    if (std::isfinite(left) && std::isfinite(width)) {
      heads_by_x.push_back({left, static_cast<std::uint32_t>(k)});
      widest = std::max(widest, std::fabs(width));
    } else {
      heads_anywhere.push_back(k);
    }
  }
  std::sort(heads_by_x.begin(), heads_by_x.end(), by_x);
  const auto slack = [](float a, float b) { return 1e-3f * (std::fabs(a) + std::fabs(b)) + 1e-3f; };
  const auto stem_of = [&](const TextGlyph& g) -> const Stroke* {
    const float lo = g.x * w - 0.2f * sp0, hi = (g.x + g.extent) * w + 0.2f * sp0;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
      const auto it = std::find_if(stems.begin(), stems.end(), [&](const Stroke& v) { return on(g, v); });
      return it == stems.end() ? nullptr : &*it;
    }
    const float pad = slack(lo, hi);
    std::optional<std::size_t> first;
    for (auto it = std::lower_bound(stems_by_x.begin(), stems_by_x.end(), lo - pad, left_of);
         it != stems_by_x.end() && it->x <= hi + pad; ++it)
      if ((!first || it->k < *first) && on(g, stems[it->k])) first = it->k;
    return first ? &stems[*first] : nullptr;
  };
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < pass.symbols.size(); ++i) {
    const PageSymbol& H = pass.symbols[i];
    const TextGlyph* hg = pass.glyph_of(H);
    if (H.symbol.kind != SymbolKind::Head || !H.staff || !hg) continue;
    const Stroke* stem = stem_of(*hg);
    if (!stem) continue;
    const bool placed_here = staff_near(pass, hg->x * w, hg->y * h, 6, 3, 2).has_value();
    const auto disagrees = [&](std::size_t k) {
      const auto& [G, gg] = heads[k];
      return on(*gg, *stem) && (!G->staff || (!placed_here && G->staff != H.staff));
    };
    bool lost = std::any_of(heads_anywhere.begin(), heads_anywhere.end(), disagrees);
    const float lo = stem->x - 0.2f * sp0 - widest, hi = stem->x + 0.2f * sp0;
    const float pad = slack(lo, hi);
    for (auto it = std::lower_bound(heads_by_x.begin(), heads_by_x.end(), lo - pad, left_of);
         !lost && it != heads_by_x.end() && it->x <= hi + pad; ++it)
      lost = disagrees(it->k);
    if (lost) marked.push_back(i);
  }
  for (std::size_t i : marked) pass.symbols[i].symbol.kind = SymbolKind::LostHead;
}

}  // namespace

bool bar_line_between(const PagePass& pass, const StaffLines& s, float x0, float x1) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const float lo = std::min(x0, x1), hi = std::max(x0, x1), reach = 0.2f * s.space;
  const auto across = [&](float x, float y_from, float y_to) {
    const float px = x * w, a = std::min(y_from, y_to) * h, b = std::max(y_from, y_to) * h;
    return lo < px && px < hi && a <= s.top + reach && b >= s.bottom - reach;
  };
  return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(),
                     [&](const VerticalLine& l) { return across(l.x, l.y_from, l.y_to); }) ||
         std::any_of(page.thick_vertical_lines.begin(), page.thick_vertical_lines.end(),
                     [&](const ThickVerticalLine& l) { return across(l.x, l.y_from, l.y_to); });
}

std::optional<BeamBand> beam_of_quad(const FracQuad& quad, float w, float h, float thinnest) {
  std::array<base::Point, 4> p;
  for (int i = 0; i < 4; ++i) p[i] = {quad.p[i].x * w, quad.p[i].y * h};
  base::sort_stable(p.begin(), p.end(),
                    [](const base::Point& a, const base::Point& b) { return base::total_less(a.x, b.x); });
  if (!(std::fabs(p[0].x - p[1].x) <= 0.5f) || !(std::fabs(p[2].x - p[3].x) <= 0.5f)) return std::nullopt;
  const float t = (std::fabs(p[0].y - p[1].y) + std::fabs(p[2].y - p[3].y)) / 2;
  const float left = (p[0].x + p[1].x) / 2, right = (p[2].x + p[3].x) / 2;
  if (!(right - left >= std::min(3.0f, std::max(2.0f, 1.5f * t))) || !(t >= thinnest) ||
      !(t <= 6 * std::max(std::min(w, h) / 612, 1.0f)))
    return std::nullopt;
  return BeamBand{left, (p[0].y + p[1].y) / 2, right, (p[2].y + p[3].y) / 2, t};
}

float thinnest_beam(const std::vector<StaffLines>& staves) {
  float thinnest = 1;
  for (const StaffLines& s : staves)
    if (s.lines == 5 && s.space > 0) thinnest = std::fmin(thinnest, std::fmax(0.6f, 0.3f * s.space));
  return thinnest;
}

std::vector<BeamBand> filled_bar_candidates(std::span<const FracQuad> quads, float w, float h,
                                            const std::vector<StaffLines>& staves) {
  std::vector<BeamBand> out;
  out.reserve(quads.size());
  const float thinnest = thinnest_beam(staves);
  for (const FracQuad& q : quads)
    if (auto band = beam_of_quad(q, w, h, thinnest); band && !ledger_like(staves, *band)) out.push_back(*band);
  return out;
}

std::vector<FracQuad> bar_quads(std::span<const FracQuad> quads, float w, float h, float thinnest) {
  std::vector<FracQuad> out;
  for (const FracQuad& q : quads)
    if (beam_of_quad(q, w, h, thinnest)) out.push_back(q);
  return out;
}

std::vector<std::array<float, 3>> percussion_clef_marks(std::span<const TextGlyph> glyphs,
                                                        std::span<const GlyphSymbol> symbols, float sx, float sy) {
  std::vector<std::array<float, 3>> out;
  for (std::size_t i = 0; i < glyphs.size() && i < symbols.size(); ++i)
    if (symbols[i].kind == SymbolKind::PercussionClef)
      out.push_back({glyphs[i].x * sx, glyphs[i].y * sy, glyphs[i].size * sy / 4});
  return out;
}

PagePass run_page_pass(const PagePrimitives& primitives) {
  PagePass pass;
  pass.primitives = &primitives;
  const float w = std::max(primitives.page_size[0], 1.0f), h = std::max(primitives.page_size[1], 1.0f);
  pass.page_size = {w, h};
  StavesAndTablature found = find_staves_and_tablature(primitives, w, h);
  pass.staves = std::move(found.staves);
  // Each glyph's symbol, which the staves of one line and the page's items
  // both ask, read once.
  std::vector<GlyphSymbol> glyph_symbols;
  glyph_symbols.reserve(primitives.glyphs.size());
  for (const TextGlyph& g : primitives.glyphs) glyph_symbols.push_back(apply_override_marker(g));
  if (primitives.engraver.one_line_staves()) add_one_line_staves(primitives, glyph_symbols, w, h, pass.staves);
  pass.tab_staves = std::move(found.tab_staves);
  pass.lost_staves = lost_staves(found.unmade, pass.staves, pass.tab_staves);
  pass.words = page_words(primitives, w, h);
  pass.beams = filled_bar_candidates(primitives.quads, w, h, pass.staves);
  pass.symbols = build_page_items(pass, glyph_symbols);
  if (!pass.staves.empty()) {
    const float sp0 = pass.staves.front().space;
    apply_matcher(pass, staff_from_stemmed_head, sp0, true, false);
    for (const StaffChange& c : flag_staff_changes(pass, sp0)) pass.symbols[c.symbol].staff = c.staff;
    apply_matcher(pass, slash_staff_from_stem, sp0, false, false);
    mark_lost_heads(pass, sp0);
    apply_matcher(pass, staff_from_lost_head, sp0, true, true);
  }
  pass.voltas = find_voltas(pass);
  const std::vector<HeadSpan> heads = staff_head_spans(pass);
  const HeadRows rows(heads, pass.staves.empty() ? 1 : pass.staves.front().space);
  std::vector<StaffChange> changes;
  for (std::size_t i = 0; i < pass.symbols.size(); ++i) {
    if (auto c = staff_from_neighbour_head(pass, i, rows)) changes.push_back(*c);
    else if (auto r = staff_from_voice_heads(pass, i, heads)) changes.push_back(*r);
  }
  for (const StaffChange& c : changes) pass.symbols[c.symbol].staff = c.staff;
  std::vector<TupletCandidate> candidates = tuplet_candidates(pass);
  std::vector<TupletCandidate> numerals = numeral_word_candidates(pass);
  candidates.insert(candidates.end(), std::make_move_iterator(numerals.begin()),
                    std::make_move_iterator(numerals.end()));
  pass.tuplets = read_tuplet_marks(pass, candidates);
  ignore_tuplet_note_values(pass);
  pass.ottavas = find_ottavas(pass, pass.ottavas_open);
  return pass;
}

}  // namespace tolvarine::score_reader
