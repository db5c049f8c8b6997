#include "page/ottavas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "page/staff_systems.hpp"
#include "pdf/name_text.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {
namespace {

struct Candidate {
  std::optional<std::size_t> word, glyph;
  float x0, x1, y0, y1;
  bool known;
  std::uint8_t dir;
  std::uint8_t octaves;
};

struct Piece {
  float y, xa, xb;
};

std::optional<std::uint8_t> octaves_of(std::string_view digits) {
  if (digits == "8") return 1;
  if (digits == "15" || digits == "16") return 2;
  if (digits == "22") return 3;
  return std::nullopt;
}

std::vector<Candidate> word_candidates(const PagePass& pass) {
  std::vector<Candidate> out;
  for (std::size_t i = 0; i < pass.words.size(); ++i)
    if (const auto m = ottava_word_mark(pass, i)) {
      const PageWord& word = pass.words[i];
      out.push_back({i, std::nullopt, word.x0, m->x1, word.y0, word.y1, m->dir != 2, m->dir, m->octaves});
    }
  return out;
}

std::vector<Candidate> glyph_candidates(const PagePass& pass) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<Candidate> out;
  auto beside = [&](const TextGlyph& a, const TextGlyph& b, float s) {  // b just right of a
    const float gap = (b.x - (a.x + a.extent)) * w;
    return gap > -0.15f * s && gap < 0.15f * s && std::fabs(b.y - a.y) * h < 0.25f * s;
  };
  for (const PageSymbol& p : pass.symbols) {
    if (p.symbol.kind != SymbolKind::Ottava) continue;
    const TextGlyph* G = pass.glyph_of(p);
    if (!G) continue;
    const float s = G->size * h;
    std::uint8_t dir = p.symbol.down ? (*p.symbol.down ? 1 : 0) : 2;
    bool bassa = false, paren_left = false, paren_right = false;
    for (const PageSymbol& q : pass.symbols) {
      const TextGlyph* T = pass.glyph_of(q);
      if (!T) continue;
      if (q.symbol.kind == SymbolKind::OttavaBassa && beside(*G, *T, s)) bassa = true;
      if (q.symbol.kind == SymbolKind::Paren) {
        paren_left = paren_left || beside(*T, *G, s);
        paren_right = paren_right || beside(*G, *T, s);
      }
    }
    if (bassa) dir = 1;
    else if (paren_left && paren_right) dir = 2;
    out.push_back({std::nullopt, p.glyph, G->x * w, (G->x + G->extent) * w, G->y * h - 0.45f * s, G->y * h, true, dir,
                   p.symbol.number});
  }
  return out;
}

bool on_a_staff(const PagePass& pass, const Piece& p) {
  auto lies_on = [&](const StaffLines& s) {
    return s.top - 0.2f * s.space < p.y && p.y < s.bottom + 0.2f * s.space && s.x1 > p.xa && p.xb > s.x0;
  };
  return std::any_of(pass.staves.begin(), pass.staves.end(), lies_on) ||
         std::any_of(pass.tab_staves.begin(), pass.tab_staves.end(), lies_on);
}

// A bar line through the staff `T` within a space of `x`.
bool bar_line_at(const PagePass& pass, const StaffLines& T, float x) {
  const float w = pass.page_size[0], h = pass.page_size[1], sp = T.space;
  return std::any_of(pass.primitives->vertical_lines.begin(), pass.primitives->vertical_lines.end(),
                     [&](const VerticalLine& v) {
                       const float lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
                       return std::fabs(v.x * w - x) < sp && lo < T.top + 0.5f * sp && hi > T.bottom - 0.5f * sp;
                     });
}

// The line a line at `height` over its staff's top (`shift` its octaves)
// runs on as over the staff `t`: a line without a mark nearest that height
// from the staff's start (up to ten spaces from it), dashes followed to a
// hook or to the staff's end (then `runs_on`); none when the staff has no
// such line or repeats its mark.
std::optional<page::OttavaLine> line_run_on(const PagePass& pass, std::size_t t, float height, std::int8_t shift,
                                            const std::vector<page::OttavaLine>& out, bool& runs_on) {
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const StaffLines& T = pass.staves[t];
  const float sp = T.space, y = T.top + height;
  // A line that repeats its mark there ("(8va)") is read as it stands.
  if (std::any_of(out.begin(), out.end(),
                  [&](const page::OttavaLine& l) { return l.staff == t && l.x0 < T.x0 + 12 * sp; }))
    return std::nullopt;
  std::vector<Piece> pieces;
  for (const HorizontalLine& l : page.horizontal_lines) {
    const Piece p{l.y * h, std::min(l.x_from, l.x_to) * w, std::max(l.x_from, l.x_to) * w};
    // A labelled bracket's line is none (a bracket without a label may be
    // this line, until the scene finds an ending it runs on).
    const bool volta = std::any_of(pass.voltas.begin(), pass.voltas.end(), [&](const VoltaBracket& v) {
      return !v.passes.empty() && v.staff == t && std::fabs(v.y - p.y) < 0.3f * sp && v.x0 < p.xb && p.xa < v.x1;
    });
    const bool this_side = height < 0 ? p.y < T.top : p.y > T.bottom;
    if (std::fabs(p.y - y) < 10 * sp && this_side && !volta && !on_a_staff(pass, p)) pieces.push_back(p);
  }
  // abcm2ps sets the line at each system's own height, over that system's
  // notes: the line here is the one opening near the staff's start at the
  // height nearest the one before, followed at its own height.
  const auto hook_at = [&](float x, float line_y) -> std::optional<float> {
    for (const VerticalLine& v : page.vertical_lines) {
      const float vx = v.x * w, lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
      if (std::fabs(vx - x) < 0.5f * sp && 0.3f * sp < hi - lo && hi - lo < 2.5f * sp &&
          (std::fabs(lo - line_y) <= 0.3f * sp || std::fabs(hi - line_y) <= 0.3f * sp))
        return vx;
    }
    return std::nullopt;
  };
  page::OttavaLine c;
  c.staff = t;
  c.resolved = true;
  c.shift = shift;
  runs_on = false;
  // A line run on starts without a hook: one with a hook at its start too,
  // near the staff's start, is a bracket (a tuplet's over the system's first
  // notes), which ends at its own hook.
  const auto opens_line = [&](const Piece& p) {
    return p.xa > T.x0 - sp && p.xa < T.x0 + 10 * sp && !hook_at(p.xa, p.y);
  };
  // A line run on over a repeat's end that ends in the next system after
  // it: abcm2ps draws it there only from the repeat's bar line to its hook,
  // the notes before it still under the line.
  const auto resumed = [&]() -> std::optional<page::OttavaLine> {
    const Piece* r = nullptr;
    for (const Piece& p : pieces)
      if (std::fabs(p.y - y) < 3 * sp && hook_at(p.xb, p.y) && bar_line_at(pass, T, p.xa) &&
          (!r || base::total_less(std::fabs(p.y - y), std::fabs(r->y - y))))
        r = &p;
    if (!r) return std::nullopt;
    c.x0 = T.x0;
    c.x1 = *hook_at(r->xb, r->y);
    return c;
  };
  // The line is the one nearest the height before that, followed at its own
  // height, ends in a hook or at the staff's end: a ledger line of a high
  // note at the staff's start, nearer that height, ends at once.
  std::vector<const Piece*> openings;
  for (const Piece& p : pieces)
    if (opens_line(p)) openings.push_back(&p);
  base::sort_stable(openings.begin(), openings.end(), [&](const Piece* a, const Piece* b) {
    return base::total_less(std::fabs(a->y - y), std::fabs(b->y - y));
  });
  for (const Piece* opening : openings) {
    const float line_y = opening->y;
    std::vector<Piece> line = pieces;
    std::erase_if(line, [&](const Piece& p) { return !(std::fabs(p.y - line_y) < 0.15f * sp); });
    base::sort_stable(line.begin(), line.end(),
                      [](const Piece& a, const Piece& b) { return base::total_less(a.xa, b.xa); });
    const auto first = std::find_if(line.begin(), line.end(), opens_line);
    if (first == line.end()) continue;
    float end = first->xb;
    for (auto p = first + 1; p != line.end() && p->xa <= end + 2 * sp; ++p) end = std::max(end, p->xb);
    const std::optional<float> hook_x = hook_at(end, first->y);
    c.x0 = first->xa - 0.3f * sp;
    if (hook_x) {
      c.x1 = *hook_x;
      return c;
    }
    if (end > T.x1 - 2.5f * sp) {
      c.x1 = T.x1 + 1;
      runs_on = true;
      return c;
    }
  }
  return resumed();
}

// The staves of each system, by system number.
std::vector<std::vector<std::size_t>> staves_by_system(const PagePass& pass) {
  const std::vector<std::uint32_t> systems = staff_system_numbers(pass.staves, page_strokes(pass));
  std::vector<std::vector<std::size_t>> out;
  for (std::size_t k = 0; k < systems.size(); ++k) {
    if (systems[k] >= out.size()) out.resize(systems[k] + 1);
    out[systems[k]].push_back(k);
  }
  return out;
}

// A line run on over the staff in `place` of the system `unmarked`, which
// shows none there, when the program draws no line over the systems between
// a line's first and last: it covers that system and those after it that
// show none, up to the first whose line from the staff's start ends in its
// hook (all added to `out`; true then). Without such a system on the page
// nothing is covered: the line may have ended at the unmarked system's first
// note, where no line is drawn; it is left `open` with those systems'
// staves, which the next page's first system covers if it shows the line
// run on.
bool run_over_unmarked_systems(const PagePass& pass, const std::vector<std::vector<std::size_t>>& systems,
                               std::size_t unmarked, std::size_t place, float height, std::int8_t shift,
                               std::vector<page::OttavaLine>& out, std::vector<page::OpenOttava>& open) {
  if (!pass.primitives->engraver.ottava_lines_skip_middle_systems() || unmarked >= systems.size()) return false;
  const std::size_t count = systems[unmarked].size();
  if (place >= count) return false;
  const auto cover = [&](std::size_t to) {
    for (std::size_t m = unmarked; m < to; ++m) {
      const StaffLines& T = pass.staves[systems[m][place]];
      page::OttavaLine o;
      o.staff = systems[m][place];
      o.x0 = T.x0;
      o.x1 = T.x1 + 1;
      o.resolved = true;
      o.shift = shift;
      out.push_back(o);
    }
  };
  for (std::size_t n = unmarked + 1; n < systems.size(); ++n) {
    if (systems[n].size() != count) return false;
    bool further = false;
    const std::optional<page::OttavaLine> c = line_run_on(pass, systems[n][place], height, shift, out, further);
    if (!c) continue;
    if (further) return false;
    cover(n);
    out.push_back(*c);
    return true;
  }
  page::OpenOttava o{place, count, height, shift, {}};
  const float w = pass.page_size[0];
  for (std::size_t m = unmarked; m < systems.size(); ++m) {
    const StaffLines& T = pass.staves[systems[m][place]];
    o.unmarked.push_back({systems[m][place], T.x0 / w, (T.x1 + 1) / w, shift});
  }
  open.push_back(std::move(o));
  return false;
}

// The lines that run on over the next system (`runs_on`: a line of `out`
// reaching its staff's end and its height over the staff's top) go on over
// the staff in the same place of the next system, and on from there; those
// reaching the end of the page's last system are left `open` for the next
// page.
void continue_on_next_systems(const PagePass& pass, std::vector<std::pair<std::size_t, float>> runs_on,
                              std::vector<page::OttavaLine>& out, std::vector<page::OpenOttava>& open) {
  if (runs_on.empty()) return;
  const std::vector<std::vector<std::size_t>> systems = staves_by_system(pass);
  const auto system_of = [&](std::size_t staff) -> std::optional<std::size_t> {
    for (std::size_t n = 0; n < systems.size(); ++n)
      if (std::find(systems[n].begin(), systems[n].end(), staff) != systems[n].end()) return n;
    return std::nullopt;
  };
  while (!runs_on.empty()) {
    const auto [line, height] = runs_on.back();
    runs_on.pop_back();
    const page::OttavaLine o = out[line];
    const auto n = system_of(o.staff);
    if (!n) continue;
    const std::vector<std::size_t>& here = systems[*n];
    const std::size_t place = static_cast<std::size_t>(std::find(here.begin(), here.end(), o.staff) - here.begin());
    if (*n + 1 == systems.size()) {
      open.push_back({place, here.size(), height, o.shift, {}});
      continue;
    }
    const std::vector<std::size_t>& next = systems[*n + 1];
    if (next.size() != here.size()) continue;
    bool further = false;
    std::optional<page::OttavaLine> c = line_run_on(pass, next[place], height, o.shift, out, further);
    if (!c) {
      run_over_unmarked_systems(pass, systems, *n + 1, place, height, o.shift, out, open);
      continue;
    }
    if (further) runs_on.push_back({out.size(), height});
    out.push_back(*c);
  }
}

}  // namespace

std::optional<OttavaWordMark> ottava_word_mark(const PagePass& pass, std::size_t i) {
  const PageWord& word = pass.words[i];
  if (word.glyph) return std::nullopt;
  std::string_view t = word.text;
  while (!t.empty() && t.front() == '(') t.remove_prefix(1);
  while (!t.empty() && (t.back() == '.' || t.back() == ')')) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  std::size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  if (digits == 0) return std::nullopt;
  const auto octaves = octaves_of(t.substr(0, digits));
  if (!octaves) return std::nullopt;
  OttavaWordMark m{*octaves, 2, word.x1};
  if (digits < t.size()) {
    m.dir = parse_ottava_suffix(t.substr(digits));
    if (m.dir == 2) return std::nullopt;
    return m;
  }
  const float size = word.size, cy = (word.y0 + word.y1) / 2;
  // A suffix set as a word of its own (abcm2ps's smaller "va") is part of
  // the mark: its line starts after it.
  for (const PageWord& next : pass.words) {
    const float gap = next.x0 - word.x1;
    if (!(gap > -0.1f * size && gap < 0.8f * size && std::fabs((next.y0 + next.y1) / 2 - cy) < 0.6f * size)) continue;
    if (const std::uint8_t d = parse_ottava_suffix(next.text); d != 2) {
      m.dir = d;
      m.x1 = std::max(m.x1, next.x1);
      break;
    }
  }
  return m;
}

std::uint8_t parse_ottava_suffix(std::string_view text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ')')) text.remove_suffix(1);
  const std::string t = name_text::lower(text);
  for (std::string_view up : {"a", "va", "ma", "alta", "va alta"})
    if (t == up) return 0;
  for (std::string_view down : {"b", "vb", "ba", "mb", "bassa", "va bassa"})
    if (t == down) return 1;
  return 2;
}

std::optional<std::size_t> staff_beside(const PagePass& pass, std::uint8_t side, float y, float x) {
  std::optional<std::size_t> best;
  float best_d = 0;
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const StaffLines& s = pass.staves[i];
    const float d = side == 0 ? s.top - y : y - s.bottom;
    if (!(d > 0 && d < 12 * s.space && s.x0 - 3 * s.space < x && x < s.x1)) continue;
    const float dist = staff_band_distance(s, y);
    if (!best || base::total_less(dist, best_d)) best = i, best_d = dist;
  }
  return best;
}

float mark_clearance(const PagePass& pass, std::size_t staff, float y, float x_from, float x_to) {
  if (staff >= pass.staves.size()) return std::numeric_limits<float>::infinity();
  const StaffLines& st = pass.staves[staff];
  const float w = pass.page_size[0], h = pass.page_size[1], sp = st.space;
  float best = staff_band_distance(st, y);
  std::vector<const PageSymbol*> items;
  for (const PageSymbol& p : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(p);
    if (!g || p.staff != staff) continue;
    const float gx = g->x * w;
    if (!(x_from - sp < gx && gx < x_to)) continue;
    items.push_back(&p);
    best = std::min(best, std::fabs(g->y * h - y));
  }
  if (!pass.primitives) return best;
  for (const VerticalLine& v : pass.primitives->vertical_lines) {
    const float vx = v.x * w, lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
    for (const PageSymbol* p : items) {
      if (p->symbol.kind != SymbolKind::Head) continue;
      const TextGlyph* g = pass.glyph_of(*p);
      const float left = g->x * w, right = (g->x + g->extent) * w, gy = g->y * h;
      if (!(std::fabs(left - vx) <= 0.4f * sp || std::fabs(right - vx) <= 0.4f * sp)) continue;
      if (!(std::fabs(gy - lo) <= 0.7f * sp || std::fabs(gy - hi) <= 0.7f * sp)) continue;
      best = std::min({best, std::fabs(hi - y), std::fabs(lo - y)});
      break;
    }
  }
  return best;
}

std::vector<page::OttavaLine> find_ottavas(const PagePass& pass, std::vector<page::OpenOttava>& open) {
  std::vector<page::OttavaLine> out;
  if (!pass.primitives) return out;
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<Candidate> candidates = word_candidates(pass);
  for (Candidate& c : glyph_candidates(pass)) candidates.push_back(c);
  std::vector<std::pair<std::size_t, float>> runs_on;  // lines reaching their staff's end, their height over it
  for (const Candidate& C : candidates) {
    const float cx = (C.x0 + C.x1) / 2, cy = (C.y0 + C.y1) / 2;
    const auto near = staff_near(pass, cx, cy, 14, 3, 2);
    if (!near) continue;
    const float sp = pass.staves[*near].space;
    std::vector<Piece> pieces;
    for (const HorizontalLine& l : page.horizontal_lines) {
      const Piece p{l.y * h, l.x_from * w, l.x_to * w};
      if (C.y0 - 0.3f * sp < p.y && p.y < C.y1 + 0.3f * sp && p.xb - p.xa > 0.05f * sp && !on_a_staff(pass, p))
        pieces.push_back(p);
    }
    auto leftmost = [&](auto admits) {
      const Piece* best = nullptr;
      for (const Piece& p : pieces)
        if (admits(p) && (!best || base::total_less(p.xa, best->xa))) best = &p;
      return best;
    };
    const Piece* start = leftmost([&](const Piece& p) { return C.x1 - 0.5f * sp < p.xa && p.xa < C.x1 + 2 * sp; });
    if (!start && !C.known) continue;
    const bool line = start != nullptr;
    float y_line = 0, end = 0;
    std::uint8_t hook_dir = 2;  // 0 down, 1 up, 2 no hook seen
    std::optional<float> hook_x;
    if (line) {
      y_line = start->y;
      end = start->xb;
      while (const Piece* next = leftmost([&](const Piece& p) {
               return std::fabs(p.y - y_line) < 0.15f * sp && p.xb > end + 0.01f && p.xa <= end + 2 * sp;
             }))
        end = next->xb;
      for (const VerticalLine& v : page.vertical_lines) {
        const float vx = v.x * w, lo = std::min(v.y_from, v.y_to) * h, hi = std::max(v.y_from, v.y_to) * h;
        if (!(std::fabs(vx - end) < 0.5f * sp && 0.3f * sp < hi - lo && hi - lo < 2.5f * sp)) continue;
        if (std::fabs(lo - y_line) <= 0.3f * sp) hook_dir = 0;
        else if (std::fabs(hi - y_line) <= 0.3f * sp) hook_dir = 1;
        else continue;
        hook_x = vx;
        break;
      }
    }
    if (!page.engraver.ottava_hooks_face_their_staff()) hook_dir = 2;
    std::uint8_t dir = C.dir != 2 ? C.dir : hook_dir;
    if (C.glyph && line && dir == 2) {
      const TextGlyph& G = page.glyphs[*C.glyph];
      const bool marked = std::any_of(page.glyphs.begin(), page.glyphs.end(), [&](const TextGlyph& X) {
        const float dx = (G.x - X.x) * w;
        return X.unicode == 0xE51A && dx > 0 && dx < 1.5f * sp && std::fabs(X.y - G.y) * h < 0.1f * sp;
      });
      if (marked) {
        const float size = (C.y1 - C.y0) / 0.45f, e = C.y1 - y_line;
        if (std::fabs(e) < 0.1f * size) dir = 1;
        else if (std::fabs(e - 0.44f * size) < 0.1f * size) dir = 0;
      }
    }
    const float y_ref = line ? y_line : cy, x_to = line ? end : C.x1;
    std::vector<std::pair<std::size_t, std::uint8_t>> entries;
    if (dir != 2) {
      if (auto s = staff_beside(pass, dir, y_ref, cx)) entries.push_back({*s, dir});
    } else {
      const auto under = staff_beside(pass, 0, y_ref, cx), over = staff_beside(pass, 1, y_ref, cx);
      if (under && over) {
        const float cu = mark_clearance(pass, *under, y_ref, C.x0, x_to);
        const float co = mark_clearance(pass, *over, y_ref, C.x0, x_to);
        if (co >= 2 * cu) entries.push_back({*under, 0});
        else if (cu >= 2 * co) entries.push_back({*over, 1});
        else entries = {{*under, 2}, {*over, 2}};
      } else if (under) {
        entries.push_back({*under, 0});
      } else if (over) {
        entries.push_back({*over, 1});
      }
    }
    for (auto [s, side] : entries) {
      const StaffLines& S = pass.staves[s];
      if (line && !hook_x && end > S.x1 - 2.5f * S.space && side != 2) runs_on.push_back({out.size(), y_line - S.top});
      page::OttavaLine o;
      o.word = C.word;
      o.glyph = C.glyph;
      o.staff = s;
      o.x0 = C.x0 - 0.3f * S.space;
      const auto shift = static_cast<std::int8_t>(side == 0 ? C.octaves : -static_cast<int>(C.octaves));
      // A line without a hook that reaches the staff's end runs on (abcm2ps
      // stops it two spaces short).
      if (line && !hook_x && end > S.x1 - 2.5f * S.space && side != 2) {
        o.x1 = S.x1 + 1, o.resolved = true, o.shift = shift;
      } else if (line && hook_x && side != 2) {
        o.x1 = *hook_x, o.resolved = true, o.shift = shift;
      } else if (line) {
        o.x1 = S.x1 + 1, o.shift = static_cast<std::int8_t>(side);
      } else {
        o.x1 = o.x0, o.shift = static_cast<std::int8_t>(side);
      }
      out.push_back(o);
    }
  }
  continue_on_next_systems(pass, runs_on, out, open);
  return out;
}

void continue_ottavas_over_page_turn(PagePass& pass, std::span<const page::OpenOttava> from_last_page) {
  if (!pass.primitives || from_last_page.empty()) return;
  const std::vector<std::vector<std::size_t>> systems = staves_by_system(pass);
  const auto opening = std::find_if(systems.begin(), systems.end(), [](const auto& v) { return !v.empty(); });
  if (opening == systems.end()) return;
  const std::vector<std::size_t>& first = *opening;
  std::vector<std::pair<std::size_t, float>> runs_on;
  for (const page::OpenOttava& o : from_last_page) {
    if (o.staves != first.size() || o.place >= first.size()) continue;
    bool further = false;
    std::optional<page::OttavaLine> c = line_run_on(pass, first[o.place], o.height, o.shift, pass.ottavas, further);
    // The line shows on this page: it went on over the last page's systems
    // where none was drawn.
    const bool shown = c ||
                       run_over_unmarked_systems(pass, systems, static_cast<std::size_t>(opening - systems.begin()),
                                                 o.place, o.height, o.shift, pass.ottavas, pass.ottavas_open);
    if (shown) pass.ottavas_last_page.insert(pass.ottavas_last_page.end(), o.unmarked.begin(), o.unmarked.end());
    if (!c) continue;
    if (further) runs_on.push_back({pass.ottavas.size(), o.height});
    pass.ottavas.push_back(*c);
  }
  continue_on_next_systems(pass, runs_on, pass.ottavas, pass.ottavas_open);
}

}  // namespace tolvarine::score_reader
