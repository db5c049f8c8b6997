#include "scene/staff_lists.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "page/head_staff.hpp"
#include "pdf/name_text.hpp"
#include "scene/outline_rules.hpp"
#include "scene/scene_fonts.hpp"
#include "symbols/outline_glyphs.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace tolvarine::score_reader {

namespace {

using name_text::lower;

bool is_letter_a_to_g(char c) { return c >= 'A' && c <= 'G'; }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The kinds whose presence on a staff says its music is set in a font.
bool font_set_music(SymbolKind k) {
  switch (k) {
    case SymbolKind::Head:
    case SymbolKind::Rest:
    case SymbolKind::Flag:
    case SymbolKind::Accidental:
    case SymbolKind::Clef:
    case SymbolKind::Note:
    case SymbolKind::BreveRest:
    case SymbolKind::BarRest:
    case SymbolKind::BarRepeat:
    case SymbolKind::SlurPiece: return true;
    default: return false;
  }
}

// The glyphs of the pass's tuplet marks, volta labels and ottava marks: they
// are read by their own readers, not by the staff's.
std::unordered_set<std::size_t> claimed_glyphs(const PagePass& pass) {
  std::unordered_set<std::size_t> out;
  for (const page::TupletMark& t : pass.tuplets) out.insert(t.glyphs.begin(), t.glyphs.end());
  for (const VoltaBracket& v : pass.voltas) out.insert(v.label_glyphs.begin(), v.label_glyphs.end());
  for (const page::OttavaLine& o : pass.ottavas)
    if (o.glyph) out.insert(*o.glyph);
  return out;
}

// A flat or sharp standing in a chord symbol: a plain word holding the glyph's
// height ends just left of it with a letter A to G, or with a digit while
// another such word begins just right of it (B♭7).
bool in_chord_symbol(std::span<const PageWord> words, float x0, float x1, float y) {
  auto holds = [&](const PageWord& w) { return !w.glyph && w.y0 <= y && y <= w.y1 + 0.2f * w.size; };
  auto ends_before = [&](const PageWord& w) {
    const float gap = x0 - w.x1;
    return gap >= -0.2f * w.size && gap <= 0.5f * w.size;
  };
  auto begins_after = [&](const PageWord& w) {
    const float gap = w.x0 - x1;
    return gap >= -0.2f * w.size && gap <= 0.5f * w.size;
  };
  for (const PageWord& w : words) {
    if (!holds(w) || w.text.empty() || !ends_before(w)) continue;
    const char last = w.text.back();
    if (is_letter_a_to_g(last)) return true;
    if (is_ascii_digit(last) &&
        std::any_of(words.begin(), words.end(), [&](const PageWord& v) { return holds(v) && begins_after(v); }))
      return true;
  }
  return false;
}

// The note of a metronome mark (♩ = 96) over a staff: a word beginning with
// "=" follows its right side at most three of the word's sizes away (its
// stem, flag and dot between), the note's middle between the word's top and
// its baseline (a note of the staff under the mark stands lower). A word on
// the mark's baseline between them (the mark's note set as text, as
// MuseScore sets it) is the mark's note: what stands left of it is a note's
// of the staff, as the flag of an eighth closing the bar before the mark.
// `equals` are the page's words beginning with "=" (`equals_words`).
bool metronome_note(std::span<const PageWord> equals, std::span<const PageWord> words, float x1, float y) {
  return std::any_of(equals.begin(), equals.end(), [&](const PageWord& w) {
    const float gap = w.x0 - x1;
    if (!(gap >= -0.2f * w.size && gap <= 3 * w.size && y >= w.y0 && y <= w.baseline + 0.1f * w.size)) return false;
    return std::none_of(words.begin(), words.end(), [&](const PageWord& o) {
      return !o.text.empty() && o.text.front() != '=' && std::fabs(o.baseline - w.baseline) < 0.3f * w.size &&
             o.x0 >= x1 && o.x1 <= w.x0 + 0.1f * w.size;
    });
  });
}

std::vector<PageWord> equals_words(std::span<const PageWord> words) {
  std::vector<PageWord> out;
  for (const PageWord& w : words)
    if (!w.text.empty() && w.text.front() == '=') out.push_back(w);
  return out;
}

// LilyPond sets bass figures in the fixed-width digits of its number font,
// whose four has the outline of the proportional four: where the font's
// names are hidden, its print names the plain digit. Such a digit standing
// in a column or on the row of the page's figures, in their font and size,
// is a figure too.
bool is_figure_glyph(const TextGlyph& g) {
  return g.glyph_name && name_text::starts(*g.glyph_name, "fattened.fixedwidth.");
}

bool among_figures(const PagePass& pass, const TextGlyph& g) {
  if (!g.glyph_name || !name_text::starts(*g.glyph_name, "fattened.") || is_figure_glyph(g)) return false;
  const float w = pass.page_size[0], h = pass.page_size[1], em = g.size * h;
  return std::any_of(pass.primitives->glyphs.begin(), pass.primitives->glyphs.end(), [&](const TextGlyph& o) {
    if (!is_figure_glyph(o) || o.font != g.font || std::fabs(o.size - g.size) * h > 0.05f * em) return false;
    const float dx = std::fabs(o.x - g.x) * w, dy = std::fabs(o.y - g.y) * h;
    const bool column = dx < 0.25f * em && dy < 1.5f * em;
    const bool row = dy < 0.05f * em && dx < 12 * em;
    return column || row;
  });
}

bool ignored_glyph(const PagePass& pass, const PageSymbol& s, const TextGlyph& g, std::span<const PageWord> words,
                   std::span<const PageWord> equals, const std::unordered_set<std::size_t>& claimed,
                   const std::unordered_set<std::size_t>& fingering_glyphs) {
  if (claimed.count(s.glyph)) return true;
  const StaffLines& staff = pass.staves[*s.staff];
  const float sp = staff.space, w = pass.page_size[0], h = pass.page_size[1];
  const SymbolKind k = s.symbol.kind;
  if (k == SymbolKind::Digit || k == SymbolKind::TupletDigit || k == SymbolKind::TupletColon) {
    if (fingering_glyphs.count(s.glyph)) return true;
    if (g.unicode >= 0xED10 && g.unicode <= 0xED2F) return true;
    if (k == SymbolKind::Digit && lower(g.font).rfind("feta-alphabet", 0) == 0 && g.size * h < 3 * sp) return true;
    if (k == SymbolKind::Digit && among_figures(pass, g)) return true;
  }
  const float y = g.y * h;
  const bool note_part = k == SymbolKind::Head || k == SymbolKind::Note || k == SymbolKind::Flag ||
                         k == SymbolKind::Dot;
  if (note_part && y < staff.top && metronome_note(equals, words, (g.x + g.extent) * w, y)) return true;
  const bool stray_accidental = k == SymbolKind::Accidental && (y < staff.top - sp || y > staff.bottom + sp);
  const bool stray_unknown = k == SymbolKind::Unknown && !(g.size * h > 2.2f * sp) &&
                             (y < staff.top || y > staff.bottom + sp);
  if (!stray_accidental && !stray_unknown) return false;
  const float x0 = g.x * w, x1 = x0 + g.extent * w;
  // A head at its height right of it makes it that head's accidental, but
  // for a flat or sharp of a chord symbol, which may come down beside a head
  // over the staff: that one stands more than a space from the head.
  const bool in_symbol = in_chord_symbol(words, x0, x1, y);
  for (const PageSymbol& o : pass.symbols) {
    if (o.symbol.kind != SymbolKind::Head || o.staff != s.staff) continue;
    const TextGlyph* head = pass.glyph_of(o);
    if (!head) continue;
    const float dx = head->x * w - x0;
    if (in_symbol && head->x * w - x1 > sp) continue;
    if (std::fabs(head->y * h - y) < sp / 2 && dx >= 0 && dx <= 2.5f * sp) return false;
  }
  return in_symbol;
}

void add_font_glyphs(const PagePass& pass, std::span<const PageWord> words, std::span<const PageWord> equals,
                     std::span<const std::size_t> fingering_glyphs, StaffSymbolLists& lists) {
  const auto claimed = claimed_glyphs(pass);
  const std::unordered_set<std::size_t> fingered(fingering_glyphs.begin(), fingering_glyphs.end());
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (!s.staff || *s.staff >= lists.size() || !g) continue;  // a staff or glyph the pass does not hold
    const bool ignored = ignored_glyph(pass, s, *g, words, equals, claimed, fingered);
    const float offset = head_centre_offset(*g).value_or(0.0f) * g->size * h;
    const float x = g->x * w, width = g->extent * w, y = g->y * h + offset, size = g->size * h;
    std::vector<StaffSymbol>& list = lists[*s.staff];
    if (s.symbol.kind == SymbolKind::GraceHead)
      list.push_back({x, width, y, 0.6f * size, 0, GlyphSymbol::head_of(HeadKind::Black)});
    list.push_back({x, width, y, size, 0, ignored ? GlyphSymbol::of(SymbolKind::Ignored) : s.symbol});
  }
}

float shape_cx(const ShapeRecord& s, float w) { return (s.box.left + s.box.right) / 2 * w; }
float shape_cy(const ShapeRecord& s, float h) { return (s.box.top + s.box.bottom) / 2 * h; }

bool same_box(const FracRect& a, const FracRect& b) {
  return std::fabs(a.left - b.left) < 0.0001f && std::fabs(a.top - b.top) < 0.0001f &&
         std::fabs(a.right - b.right) < 0.0001f && std::fabs(a.bottom - b.bottom) < 0.0001f;
}

// A stem beside a half head drawn by iText: a vertical line within 0.3
// spaces of either side over the head's middle.
bool stem_beside(const PagePrimitives& page, const ShapeRecord& shape, float w, float h, float sp) {
  const float x0 = shape.box.left * w, x1 = shape.box.right * w, cy = shape_cy(shape, h);
  return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(), [&](const VerticalLine& v) {
    const float x = v.x * w, lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
    return (std::fabs(x - x0) < 0.3f * sp || std::fabs(x - x1) < 0.3f * sp) && lo <= cy && cy <= hi;
  });
}

std::size_t set_bits(const CoveragePrint& p) {
  return static_cast<std::size_t>(__builtin_popcountll(p[0]) + __builtin_popcountll(p[1]));
}

// A shape the family's templates do not read, by the fixed outline rules.
GlyphSymbol by_outline_rules(const PagePass& pass, const ShapeRecord& shape, const StaffLines& staff,
                             const EngraverProfile& engraver, bool has_family) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1], sp = staff.space;
  const auto [min_w, min_h] = engraver.head_minimum();
  GlyphSymbol symbol = outline_rule(shape, w, h, sp, min_w, min_h);
  if (symbol.kind == SymbolKind::Head && symbol.head == HeadKind::Half && engraver.stemless_half_heads_are_whole() &&
      !stem_beside(page, shape, w, h, sp))
    symbol = GlyphSymbol::head_of(HeadKind::Whole);
  if (!has_family && symbol.kind == SymbolKind::Head) {
    const float width = shape.box.width() * w, height = shape.box.height() * h;
    const bool wide = height * 1.15f <= width;
    const bool filled = symbol.head != HeadKind::Black || set_bits(shape.print) > 63;
    if (!wide || !filled) symbol = GlyphSymbol::of(SymbolKind::Unknown);
  }
  if (symbol.kind == SymbolKind::Unknown) {
    if (engraver.arc_outlines_are_curves() &&
        std::any_of(page.arcs.begin(), page.arcs.end(), [&](const Arc& a) { return same_box(a.box, shape.box); }))
      return GlyphSymbol::of(SymbolKind::Ignored);
    if (!has_family) symbol = outline_rule_engraver(shape, w, h, staff, engraver);
  }
  if (symbol.kind == SymbolKind::TupletDigit && !engraver.reads_outline_tuplet_digits())
    symbol = GlyphSymbol::of(SymbolKind::Ignored);
  return symbol;
}

// A common-time sign struck through by a vertical line is alla breve: the
// line no longer than twice the sign's height (2.2 for SCORE), from at most a
// quarter of its height below its top to at least three quarters, within
// 0.2 to 0.8 of its width (0.5 to 1.6 for SCORE).
bool struck_through(const PagePrimitives& page, const ShapeRecord& shape, float w, float h, bool score_family) {
  const float x0 = shape.box.left * w, top = shape.box.top * h;
  const float width = shape.box.width() * w, height = shape.box.height() * h;
  const float longest = (score_family ? 2.2f : 2.0f) * height;
  const float from = score_family ? 0.5f : 0.2f, to = score_family ? 1.6f : 0.8f;
  return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(), [&](const VerticalLine& v) {
    const float x = v.x * w, lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
    return hi - lo <= longest && lo <= top + 0.25f * height && hi >= top + 0.75f * height && x >= x0 + from * width &&
           x <= x0 + to * width;
  });
}

// A flag drawn as an outline, where it went by its place alone: its list
// and its index there, its box in points and its direction (none for an
// unread shape, which may hang either way: abcm2ps's grace flags).
struct PlacedFlag {
  std::size_t staff = 0, index = 0;
  base::Rect box;
  std::optional<bool> up;
};

// A flag stands at the far end of its stem, so a note below or above its
// staff, on a stem reaching toward the next staff, has its flag nearer to
// that staff than to its own. Each flag found at the end of a stem goes to
// the staff whose head stands at the stem's other end (heads between staves
// went by their ledger lines before; grace heads too). An unread shape off
// its staff's lines at the end of a stem goes so too: abcm2ps's grace flag,
// which the grace reading then finds beside its stem. A flag with no such
// stem or head stays.
void move_flags_to_their_heads(const PagePass& pass, std::span<const PlacedFlag> flags, StaffSymbolLists& lists) {
  if (flags.empty()) return;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<std::vector<std::size_t>> leaving(lists.size());
  std::vector<std::pair<std::size_t, StaffSymbol>> arriving;
  for (const PlacedFlag& f : flags) {
    const float sp = pass.staves[f.staff].space;
    std::optional<float> stem_x, head_end;
    for (const VerticalLine& line : pass.primitives->vertical_lines) {
      const float x = line.x * w, lo = std::min(line.y_from, line.y_to) * h, hi = std::max(line.y_from, line.y_to) * h;
      const float shortest = f.up.has_value() ? 2 * sp : 1.5f * sp;
      if (std::fabs(x - f.box.left) > 0.3f * sp || hi - lo < shortest) continue;
      // The flag, or one of a stack of them, hangs from the stem's far end.
      const auto hangs = [&](bool up) {
        const float from_end = up ? f.box.top - lo : hi - f.box.bottom;
        return from_end >= -0.6f * sp && from_end <= 2.5f * sp && from_end <= hi - lo - (shortest - 0.5f * sp);
      };
      const bool up = f.up.has_value() ? *f.up : hangs(true);
      if (!hangs(up)) continue;
      stem_x = x, head_end = up ? hi : lo;
      break;
    }
    if (!stem_x) continue;
    std::optional<std::size_t> to;
    bool several = false;
    for (std::size_t t = 0; t < lists.size(); ++t)
      for (const StaffSymbol& y : lists[t]) {
        const bool head = y.symbol.kind == SymbolKind::Head || y.symbol.kind == SymbolKind::GraceHead;
        if (!head || std::fabs(y.y - *head_end) > 0.6f * sp) continue;
        if (*stem_x < y.x - 0.3f * sp || *stem_x > y.right() + 0.3f * sp) continue;
        several = several || (to && *to != t);
        to = t;
      }
    if (!to || several || *to == f.staff) continue;
    leaving[f.staff].push_back(f.index);
    arriving.emplace_back(*to, lists[f.staff][f.index]);
  }
  for (std::size_t s = 0; s < lists.size(); ++s) {
    std::sort(leaving[s].rbegin(), leaving[s].rend());
    for (std::size_t i : leaving[s]) lists[s].erase(lists[s].begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& [s, symbol] : arriving) lists[s].push_back(symbol);
}

// A rest set off its staff's lines stands in the column of its staff's other
// voice, which it moved off for. One drawn in the gap between two staves, at
// most a space nearer the staff it was placed with, whose column holds no
// head there while the staff across the gap has one, belongs to that staff:
// an upper staff's lower voice resting under its other voice's note, set
// down close over the next staff. The hooks of a sixteenth rest and
// shorter, drawn apart as eighth rests one over the other, go as one rest,
// from the middle of them all (one hook of a lower staff's rest set up in
// the gap could otherwise go to the staff above, the rest read as an
// eighth on each staff).
struct PlacedRest {
  std::size_t staff = 0;
  base::Rect box;
  StaffSymbol symbol;
};

// The rests in groups of one rest each: the eighth rests one over the other
// in a column, each a hook of one rest, grouped.
std::vector<std::vector<std::size_t>> rest_hooks(std::span<const PlacedRest> rests, const PagePass& pass) {
  const auto eighth = [&](std::size_t i) { return rests[i].symbol.symbol == GlyphSymbol::rest_of(RestKind::Eighth); };
  std::vector<std::size_t> group(rests.size());
  std::iota(group.begin(), group.end(), std::size_t{0});
  const auto root = [&](std::size_t i) {
    while (group[i] != i) i = group[i];
    return i;
  };
  for (std::size_t i = 0; i < rests.size(); ++i)
    for (std::size_t j = i + 1; j < rests.size() && eighth(i); ++j) {
      if (!eighth(j) || rests[j].staff != rests[i].staff) continue;
      const float sp = pass.staves[rests[i].staff].space;
      const StaffSymbol &a = rests[i].symbol, &b = rests[j].symbol;
      if (next_rest_hook(a, b, sp) || next_rest_hook(b, a, sp)) group[root(j)] = root(i);
    }
  std::vector<std::vector<std::size_t>> out;
  std::vector<std::optional<std::size_t>> at(rests.size());
  for (std::size_t i = 0; i < rests.size(); ++i) {
    const std::size_t r = root(i);
    if (!at[r]) at[r] = out.size(), out.emplace_back();
    out[*at[r]].push_back(i);
  }
  return out;
}

void move_rests_to_their_columns(const PagePass& pass, std::span<const PlacedRest> rests, StaffSymbolLists& lists) {
  const auto head_in_column = [&](std::size_t t, float cx, float sp) {
    return std::any_of(lists[t].begin(), lists[t].end(), [&](const StaffSymbol& y) {
      return y.symbol.kind == SymbolKind::Head && std::fabs(y.centre_x() - cx) < sp;
    });
  };
  for (const std::vector<std::size_t>& hooks : rest_hooks(rests, pass)) {
    const std::size_t staff = rests[hooks.front()].staff;
    base::Rect box = rests[hooks.front()].box;
    for (std::size_t k : hooks) {
      const base::Rect& b = rests[k].box;
      box = {std::fmin(box.left, b.left), std::fmin(box.top, b.top), std::fmax(box.right, b.right),
             std::fmax(box.bottom, b.bottom)};
    }
    const StaffLines& own = pass.staves[staff];
    const float sp = own.space, cy = (box.top + box.bottom) / 2, cx = (box.left + box.right) / 2;
    const bool above = cy < own.top - sp;
    if (!above && !(cy > own.bottom + sp)) continue;
    if (above ? staff == 0 : staff + 1 >= pass.staves.size()) continue;
    const std::size_t t = above ? staff - 1 : staff + 1;
    const StaffLines& other = pass.staves[t];
    const float to_own = above ? own.top - cy : cy - own.bottom, to_other = above ? cy - other.bottom : other.top - cy;
    if (!(to_other > 0) || !(to_other < to_own + sp)) continue;
    if (head_in_column(staff, cx, sp) || !head_in_column(t, cx, sp)) continue;
    for (std::size_t k : hooks) {
      const auto at = std::find(lists[staff].begin(), lists[staff].end(), rests[k].symbol);
      if (at == lists[staff].end()) continue;
      lists[staff].erase(at);
      lists[t].push_back(rests[k].symbol);
    }
  }
}

// Moves each mark more than a space outside the staff it was placed with to
// the staff across the gap, where `owner(staff, mark, space)` finds the head
// it belongs to there and none on its own staff: the head stands on ledger
// lines that lead to that staff, its mark only nearer the other.
template <typename Owner>
void move_marks_across_the_gap(const PagePass& pass, std::span<const PlacedRest> marks, StaffSymbolLists& lists,
                               Owner owner) {
  for (const PlacedRest& r : marks) {
    const StaffLines& own = pass.staves[r.staff];
    const float sp = own.space, y = r.symbol.y;
    const bool above = y < own.top - sp;
    if (!above && !(y > own.bottom + sp)) continue;
    if (above ? r.staff == 0 : r.staff + 1 >= pass.staves.size()) continue;
    const std::size_t t = above ? r.staff - 1 : r.staff + 1;
    if (owner(r.staff, r.symbol, sp) || !owner(t, r.symbol, sp)) continue;
    const auto at = std::find(lists[r.staff].begin(), lists[r.staff].end(), r.symbol);
    if (at == lists[r.staff].end()) continue;
    lists[r.staff].erase(at);
    lists[t].push_back(r.symbol);
  }
}

// An accidental so goes to the head directly after it at its height.
void move_accidentals_to_their_heads(const PagePass& pass, std::span<const PlacedRest> accidentals,
                                     StaffSymbolLists& lists) {
  move_marks_across_the_gap(pass, accidentals, lists, [&](std::size_t t, const StaffSymbol& a, float sp) {
    return std::any_of(lists[t].begin(), lists[t].end(), [&](const StaffSymbol& y) {
      return is_notehead(y.symbol) && std::fabs(y.y - a.y) < 0.3f * sp && a.right() - 0.3f * sp < y.x &&
             y.x < a.right() + 0.8f * sp;
    });
  });
}

// A dot so goes to the head just before it at its height, or half a space
// from it (a head on a line has its dot in the space beside): a dotted note
// on ledger lines between two staves, its dot nearer the other staff.
void move_dots_to_their_heads(const PagePass& pass, std::span<const PlacedRest> dots, StaffSymbolLists& lists) {
  move_marks_across_the_gap(pass, dots, lists, [&](std::size_t t, const StaffSymbol& d, float sp) {
    return std::any_of(lists[t].begin(), lists[t].end(), [&](const StaffSymbol& y) {
      return is_notehead(y.symbol) && std::fabs(y.y - d.y) < 0.75f * sp && y.right() - 0.2f * sp < d.x &&
             d.x < y.right() + 2.5f * sp;
    });
  });
}

void add_path_glyphs(const PagePass& pass, const EngraverProfile& engraver, std::span<const PageWord> words,
                     std::span<const PageWord> equals, StaffLists& out) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const std::vector<ShapeRecord> shapes = drop_duplicate_shapes(page.shapes);
  out.drawn_as_paths = staff_drawn_as_paths(pass, out.symbols, shapes);
  out.clef_drawn.assign(pass.staves.size(), false);
  // The staff of each shape, found once for the family and the symbols.
  std::vector<std::optional<std::size_t>> staves_of = shape_staves(shapes, w, h, pass.staves, out.drawn_as_paths);
  out.outline_family = outline_head_font(shapes, staves_of, w, h, pass.staves, engraver.head_minimum(), engraver,
                                         [](const OutlineTemplate&) { return true; });
  // A shape beyond six spaces from every staff is looked at only as a head
  // on the ledger lines of a staff within `kFarthestLedgerHead` spaces (a
  // low note of a treble staff, a high one of a bass staff, abcm2ps), or as the flag at the end of the stem of a head
  // on a staff's ledger lines (such a head or one within six spaces: a lower voice's short stem hangs its flag past
  // it), its dot or the other voice's rest beside or below it.
  std::vector<std::uint8_t> far(shapes.size(), 0);  // 1 a head's place, 2 beside one, 3 a rest in its bar
  if (out.outline_family == "abcm2ps") {
    std::optional<HeadStaffs> ledgers;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (staves_of[i]) continue;
      if (!ledgers) ledgers.emplace(pass, std::vector<base::Point>{});
      if (const auto s = ledgers->far_staff(shape_cx(shapes[i], w), shape_cy(shapes[i], h), out.drawn_as_paths)) {
        staves_of[i] = s;
        far[i] = 1;
      }
    }
    // A shape on a staff's ledger lines, off its lines by more than a space.
    const auto on_ledgers = [&](std::size_t k) {
      if (far[k] == 1) return true;
      if (far[k] != 0 || !staves_of[k]) return false;
      const StaffLines& st = pass.staves[*staves_of[k]];
      const float y = shape_cy(shapes[k], h);
      return y > st.bottom + st.space || y < st.top - st.space;
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (staves_of[i]) continue;
      const base::Rect& b = shapes[i].box;
      for (std::size_t k = 0; k < shapes.size(); ++k) {
        if (!on_ledgers(k)) continue;
        const float sp = pass.staves[*staves_of[k]].space;
        const base::Rect& head = shapes[k].box;
        const float dx = (b.left - head.left) * w, dy = (shape_cy(shapes[i], h) - shape_cy(shapes[k], h));
        if (-0.5f * sp < dx && dx < 3 * sp && std::fabs(dy) < 4.5f * sp) {
          staves_of[i] = staves_of[k];
          far[i] = 2;
          break;
        }
      }
    }
    // A lower (or upper) voice's closing rest set out there well after its
    // last notes: looked at only as a rest, at their height and in their bar.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (staves_of[i]) continue;
      const float cx = shape_cx(shapes[i], w), cy = shape_cy(shapes[i], h);
      for (std::size_t k = 0; k < shapes.size(); ++k) {
        if (!on_ledgers(k) || far[k] == 3) continue;
        const StaffLines& st = pass.staves[*staves_of[k]];
        const float hx = shape_cx(shapes[k], w), hy = shape_cy(shapes[k], h);
        const bool far_out = hy > st.bottom + 3 * st.space || hy < st.top - 3 * st.space;
        if (far_out && hx < cx && std::fabs(cy - hy) < 4 * st.space && !bar_line_between(pass, st, hx, cx)) {
          staves_of[i] = staves_of[k];
          far[i] = 3;
          break;
        }
      }
    }
  }
  // Each shape's outline match, found first, so that the staff of a head on
  // ledger lines may look at the other heads drawn as outlines (a chord's
  // heads beyond it on those lines).
  std::vector<std::optional<OutlineMatch>> matches(shapes.size());
  std::vector<base::Point> head_centres;
  FormAnswers<std::optional<OutlineMatch>> family_matches(shapes.size());  // a glyph drawn many times is matched once
  if (out.outline_family)
    for (std::size_t i = 0; i < shapes.size(); ++i)
      if (const std::optional<std::size_t> s = staves_of[i]) {
        const StaffLines& staff = pass.staves[*s];
        matches[i] = classify_outline_glyph(shapes[i], w, h, staff.space, staff.top, *out.outline_family,
                                            &family_matches);
        if (matches[i] && matches[i]->symbol.kind == SymbolKind::Head)
          head_centres.push_back({shape_cx(shapes[i], w), shape_cy(shapes[i], h)});
      }
  std::optional<HeadStaffs> head_staffs;  // made for the first head that asks
  std::vector<PlacedFlag> flags;
  std::vector<PlacedRest> rests;
  std::vector<PlacedRest> accidentals;
  std::vector<PlacedRest> dots;
  // An unread abcm2ps shape off its staff's lines: perhaps a grace flag.
  const auto keep_unread = [&](const GlyphSymbol& symbol, const base::Rect& box, std::size_t to, const StaffLines& st) {
    if (symbol.kind == SymbolKind::Unknown && out.outline_family == "abcm2ps" &&
        (box.bottom < st.top - 0.5f * st.space || box.top > st.bottom + 0.5f * st.space))
      flags.push_back({to, out.symbols[to].size(), box, std::nullopt});
  };
  // Room made once in each staff's list for a symbol from each of its shapes.
  {
    std::vector<std::size_t> room(out.symbols.size(), 0);
    for (const std::optional<std::size_t>& s : staves_of)
      if (s && *s < room.size()) ++room[*s];
    for (std::size_t s = 0; s < room.size(); ++s) out.symbols[s].reserve(out.symbols[s].size() + room[s]);
  }
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const ShapeRecord& shape = shapes[i];
    const std::optional<std::size_t> s = staves_of[i];
    if (!s) continue;
    const StaffLines& staff = pass.staves[*s];
    const float sp = staff.space, x = shape.box.left * w, width = shape.box.width() * w;
    const std::optional<OutlineMatch>& match = matches[i];
    if (far[i] &&
        (!match || (far[i] == 1   ? match->symbol.kind != SymbolKind::Head
                    : far[i] == 3 ? match->symbol.kind != SymbolKind::Rest
                                  : !(match->symbol.kind == SymbolKind::Flag || match->symbol.kind == SymbolKind::Dot ||
                                      match->symbol.kind == SymbolKind::Rest))))
      continue;
    if (!match) {
      const GlyphSymbol symbol = by_outline_rules(pass, shape, staff, engraver, out.outline_family.has_value());
      keep_unread(symbol, {x, shape.box.top * h, x + width, shape.box.bottom * h}, *s, staff);
      out.symbols[*s].push_back({x, width, shape_cy(shape, h), 4 * sp, 0, symbol});
      continue;
    }
    GlyphSymbol symbol = match->symbol;
    const std::string_view family = *out.outline_family;
    const float at_y = shape_cy(shape, h) + match->offset;
    // Handed over by reference: the question then fits in the function
    // object itself, with nothing allocated for it.
    const auto stray = [&] { return stray_outline_accidental(shape, shapes, w, h, sp, staff.top, family); };
    if (symbol.kind == SymbolKind::Accidental &&
        accidental_above_dropped(family, page, at_y, match->score, staff,
                                 engraver.drops_stray_accidentals_above_staff(), std::cref(stray)))
      symbol = GlyphSymbol::of(SymbolKind::Ignored);
    if ((symbol.kind == SymbolKind::Head || symbol.kind == SymbolKind::Flag || symbol.kind == SymbolKind::Dot) &&
        at_y < staff.top && metronome_note(equals, words, x + width, at_y))
      symbol = GlyphSymbol::of(SymbolKind::Ignored);
    // A flat or sharp drawn as an outline in a chord symbol (abcm2ps draws
    // those of its chord texts so) is no note's.
    if (symbol.kind == SymbolKind::Accidental && (at_y < staff.top - sp || at_y > staff.bottom + sp) &&
        in_chord_symbol(words, x, x + width, shape_cy(shape, h)))
      symbol = GlyphSymbol::of(SymbolKind::Ignored);
    if (family == "tuxguitar" && symbol.kind == SymbolKind::Head && match->score < 0.9f)
      symbol = GlyphSymbol::of(SymbolKind::Unknown);
    if (symbol.kind == SymbolKind::CommonTime && (family == "abcm2ps" || family == "score") &&
        struck_through(page, shape, w, h, family == "score"))
      symbol = GlyphSymbol::of(SymbolKind::CutTime);
    if (symbol.kind == SymbolKind::Rest && symbol.rest == RestKind::Whole) {
      // A whole rest hangs from a line, a half rest sits on one.
      const float top = shape.box.top * h, bottom = shape.box.bottom * h;
      auto line_distance = [&](float y) {
        const float k = std::round((y - staff.top) / sp);
        return std::fabs(y - (staff.top + k * sp));
      };
      if (line_distance(bottom) < line_distance(top)) symbol = GlyphSymbol::rest_of(RestKind::Half);
    }
    float head_x = x, head_width = width;
    std::size_t to = *s;
    if (symbol.kind == SymbolKind::Head && family == "abcm2ps" && engraver.head_outlines_hold_stems())
      if (const auto cols = filled_columns(shape.print)) {
        head_x = x + width * static_cast<float>(cols->first) / 8;
        head_width = width * static_cast<float>(cols->second + 1 - cols->first) / 8;
      }
    // A head on ledger lines between two staves belongs to the staff its
    // ledger lines lead to, which need not be the nearer one.
    if (symbol.kind == SymbolKind::Head && (family == "score" || family == "abcm2ps")) {
      if (!head_staffs) {
        std::vector<base::Point> heads = head_glyph_centres(pass);
        heads.insert(heads.end(), head_centres.begin(), head_centres.end());
        head_staffs.emplace(pass, std::move(heads));
      }
      to = head_staffs->staff_for(*s, shape_cx(shape, w), shape_cy(shape, h));
    }
    if (symbol.kind == SymbolKind::Clef) out.clef_drawn[*s] = true;
    const base::Rect box{x, shape.box.top * h, x + width, shape.box.bottom * h};
    if (symbol.kind == SymbolKind::Flag && (family == "score" || family == "abcm2ps"))
      flags.push_back({to, out.symbols[to].size(), box, symbol.up});
    keep_unread(symbol, box, to, staff);
    const StaffSymbol placed{head_x, head_width, at_y, 4 * sp, 0, symbol};
    if (symbol.kind == SymbolKind::Rest) rests.push_back({to, box, placed});
    if (symbol.kind == SymbolKind::Accidental) accidentals.push_back({to, box, placed});
    if (symbol.kind == SymbolKind::Dot) dots.push_back({to, box, placed});
    out.symbols[to].push_back(placed);
  }
  move_flags_to_their_heads(pass, flags, out.symbols);
  move_rests_to_their_columns(pass, rests, out.symbols);
  move_accidentals_to_their_heads(pass, accidentals, out.symbols);
  move_dots_to_their_heads(pass, dots, out.symbols);
}

// Whole and half rests some programs draw as filled rectangles.
void add_rectangle_rests(const PagePass& pass, const EngraverProfile& engraver, StaffLists& out) {
  if (!out.outline_family) return;
  int preset = engraver.rectangle_rest_preset();
  if (preset < 0 && *out.outline_family == "OpusStd") preset = 1;
  if (preset < 0) return;
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<PointStroke> strokes;
  for (const VerticalLine& v : page.vertical_lines)
    strokes.push_back({v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h});
  for (const FracQuad& q : page.quads) {
    PointBox box{q.p[0].x * w, q.p[0].y * h, q.p[0].x * w, q.p[0].y * h};
    for (const FracPoint& p : q.p) {
      box.x0 = std::min(box.x0, p.x * w), box.x1 = std::max(box.x1, p.x * w);
      box.y0 = std::min(box.y0, p.y * h), box.y1 = std::max(box.y1, p.y * h);
    }
    const bool upright = std::all_of(q.p.begin(), q.p.end(), [&](const FracPoint& p) {
      const float x = p.x * w, y = p.y * h;
      return (std::fabs(x - box.x0) <= 0.1f || std::fabs(x - box.x1) <= 0.1f) &&
             (std::fabs(y - box.y0) <= 0.1f || std::fabs(y - box.y1) <= 0.1f);
    });
    if (!upright) continue;
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const auto s = staff_near_masked(pass.staves, cx, cy, 6, 3, 2, out.drawn_as_paths);
    if (!s) continue;
    if (const auto rest = filled_rectangle_rest(preset, box, pass.staves[*s], strokes))
      out.symbols[*s].push_back(
          {box.x0, box.x1 - box.x0, cy, 4 * pass.staves[*s].space, 0, GlyphSymbol::rest_of(*rest)});
  }
}

// The page's curves as tie and slur candidates: to the staff they stand at,
// to the neighbouring staff on the side they lie on, and to the staff of a
// head standing far off its own staff at either end of the curve.
void hand_out_curves(const PagePass& pass, StaffLists& out) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const std::size_t n = pass.staves.size();
  out.curves.assign(n, {});
  out.curve_ends.assign(n, {});
  const std::vector<StrayHead> far = stray_heads(pass);
  for (std::size_t a = 0; a < page.arcs.size(); ++a) {
    const Arc& arc = page.arcs[a];
    const TieCurve curve{arc.box.left * w, arc.box.top * h, arc.box.right * w, arc.box.bottom * h, arc.y_start * h};
    const CurveEnds ends{arc.y_left * h, arc.y_right * h};
    auto give = [&](std::size_t s) {
      if (std::find(out.curves[s].begin(), out.curves[s].end(), curve) != out.curves[s].end()) return;
      out.curves[s].push_back(curve);
      out.curve_ends[s].push_back(ends);
    };
    const float cx = (curve.x0 + curve.x1) / 2, cy = (curve.y0 + curve.y1) / 2;
    if (const auto s = staff_near(pass.staves, cx, cy, 9, 1, 1)) {
      give(*s);
      const StaffLines& st = pass.staves[*s];
      if (cy < st.top || cy > st.bottom)
        if (const auto other = staff_near_across(pass.staves, cx, cy, 9, 1, 1, *s, cy)) give(*other);
    }
    for (const StrayHead& f : far) {
      const float sp = pass.staves[f.staff].space;
      const bool level = std::fabs(f.y - cy) <= 2 * sp;
      const bool at_end = std::fabs(f.x0 - curve.x0) <= 2 * sp || std::fabs(f.x1 - curve.x1) <= 2 * sp ||
                          std::fabs(f.x0 - curve.x1) <= 2 * sp || std::fabs(f.x1 - curve.x0) <= 2 * sp;
      if (level && at_end) give(f.staff);
    }
  }
}

}  // namespace

std::vector<StrayHead> stray_heads(const PagePass& pass) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<StrayHead> out;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (s.symbol.kind != SymbolKind::Head || !s.staff || *s.staff >= pass.staves.size() || !g) continue;
    const StaffLines& st = pass.staves[*s.staff];
    if (staff_band_distance(st, g->y * h) > 6 * st.space)
      out.push_back({*s.staff, g->x * w, (g->x + g->extent) * w, g->y * h});
  }
  return out;
}

bool accidental_above_dropped(std::string_view family, const PagePrimitives& page, float y, float score,
                              const StaffLines& staff, bool musescore_or_lilypond, const std::function<bool()>& stray) {
  const bool abc = family == "abcm2ps";
  const float f = abc ? 1.5f : 2.0f, t = abc ? 0.8f : 0.65f;
  if ((abc || page.texts.empty()) && y < staff.top - f * staff.space && score < t) return true;
  return musescore_or_lilypond && y < staff.top - staff.space && stray && stray();
}

std::optional<std::pair<unsigned, unsigned>> filled_columns(const CoveragePrint& print) {
  unsigned mask = 0;
  for (const std::uint64_t word : print)
    for (int row = 0; row < 8; ++row) mask |= static_cast<unsigned>((word >> (8 * row)) & 0xFF);
  if (mask == 0) return std::nullopt;
  unsigned first = 0, last = 7;
  while (!(mask & (1u << first))) ++first;
  while (!(mask & (1u << last))) --last;
  return std::pair{first, last};
}

std::optional<std::string> page_head_font(const PagePass& pass) {
  for (const PageSymbol& s : pass.symbols)
    if (s.symbol.kind == SymbolKind::Head)
      if (const TextGlyph* g = pass.glyph_of(s)) return g->font;
  return std::nullopt;
}

std::vector<bool> staff_drawn_as_paths(const PagePass& pass, const StaffSymbolLists& lists,
                                       std::span<const ShapeRecord> shapes) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  const TemplateFilter filter = producer_template_filter(pass.primitives ? pass.primitives->engraver
                                                                         : EngraverProfile{});
  std::vector<bool> out(pass.staves.size(), false);
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const StaffLines& st = pass.staves[i];
    const float lo = st.top - 4 * st.space, hi = st.bottom + 4 * st.space;
    auto in_band = [&](float x, float y) { return x >= st.x0 && lo < y && y < hi; };
    const bool font_set = i < lists.size() && std::any_of(lists[i].begin(), lists[i].end(), [&](const StaffSymbol& s) {
                            return font_set_music(s.symbol.kind) && in_band(s.x, s.y);
                          });
    if (font_set) continue;
    out[i] = std::any_of(shapes.begin(), shapes.end(), [&](const ShapeRecord& shape) {
      return in_band(shape_cx(shape, w), shape_cy(shape, h)) &&
             match_outline_templates(shape, w, h, st.space, filter).has_value();
    });
  }
  return out;
}

namespace {

// The lists' symbols from the glyphs set in fonts, then those of words,
// paths and filled rectangles after them.
StaffLists gather_staff_symbols(const PagePass& pass, std::span<const PageWord> words,
                                std::span<const std::size_t> fingering_glyphs, std::vector<std::size_t>* font_set) {
  StaffLists out;
  out.symbols.assign(pass.staves.size(), {});
  if (!pass.primitives) return out;
  const EngraverProfile& engraver = pass.primitives->engraver;
  const std::vector<PageWord> equals = equals_words(words);
  add_font_glyphs(pass, words, equals, fingering_glyphs, out.symbols);
  if (font_set)
    for (const auto& list : out.symbols) font_set->push_back(list.size());
  add_word_symbols(pass, words, out.symbols);
  add_path_glyphs(pass, engraver, words, equals, out);
  add_rectangle_rests(pass, engraver, out);
  return out;
}

}  // namespace

StaffSymbolLists drawn_staff_symbols(const PagePass& pass, std::span<const PageWord> words,
                                     std::span<const std::size_t> fingering_glyphs) {
  std::vector<std::size_t> font_set;
  StaffLists out = gather_staff_symbols(pass, words, fingering_glyphs, &font_set);
  for (std::size_t i = 0; i < out.symbols.size() && i < font_set.size(); ++i)
    out.symbols[i].erase(out.symbols[i].begin(), out.symbols[i].begin() + static_cast<std::ptrdiff_t>(font_set[i]));
  return std::move(out.symbols);
}

StaffLists build_staff_lists(const PagePass& pass, std::span<const PageWord> words,
                             std::span<const std::size_t> fingering_glyphs, std::vector<LineStartSymbol>& line_starts) {
  StaffLists out = gather_staff_symbols(pass, words, fingering_glyphs, nullptr);
  if (!pass.primitives) return out;
  const EngraverProfile& engraver = pass.primitives->engraver;
  const bool tuxguitar = out.outline_family && *out.outline_family == "tuxguitar";
  add_default_clefs(pass, out.drawn_as_paths, out.clef_drawn, out.symbols);
  if (tuxguitar) out.clef_drawn = out.drawn_as_paths;
  if (tuxguitar) carry_line_start_symbols(pass, out.drawn_as_paths, line_starts, out.symbols);
  const std::vector<PageStroke> strokes = page_strokes(pass);
  const bool abc_family = engraver.joins_stacked_pieces() || (out.outline_family && *out.outline_family == "abcm2ps");
  std::vector<HorizontalLine> rules;  // in points, for the breves drawn square
  if (abc_family)
    for (const HorizontalLine& r : pass.primitives->horizontal_lines)
      rules.push_back({r.y * pass.page_size[1], r.x_from * pass.page_size[0], r.x_to * pass.page_size[0]});
  std::optional<StrokesByX> strokes_by_x;
  if (abc_family) strokes_by_x.emplace(strokes);
  if (abc_family) join_rest_hooks_across_staves(out.symbols, pass.staves);
  for (std::size_t i = 0; i < out.symbols.size(); ++i) {
    auto& list = out.symbols[i];
    base::sort_stable(list.begin(), list.end(),
                      [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
    if (abc_family) merge_stacked_rests(list, pass.staves[i].space);
    if (abc_family) read_drawn_breves(list, *strokes_by_x, rules, pass.staves[i]);
    read_longas(list, strokes, pass.staves[i].space);
    if (abc_family) read_drawn_grace_notes(list, strokes, pass.staves[i].space);
    if (abc_family) mark_drawn_quarter_tones(list, *strokes_by_x, pass.staves[i].space);
    if (tuxguitar || abc_family) merge_stacked_flags(list, pass.staves[i].space);
  }
  hand_out_curves(pass, out);
  return out;
}

}  // namespace tolvarine::score_reader
