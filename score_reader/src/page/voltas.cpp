#include "page/voltas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "page/ottavas.hpp"
#include "page/tuplet_numbers.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
namespace {

// How far over its staff's top line, in the staff's spaces, an ending's
// bracket may stand: LilyPond sets it over a line of chord names that
// itself stands over a tempo mark, some nine and a quarter spaces up.
constexpr float kVoltaReach = 12;

struct Stroke {
  float x, lo, hi;
};
struct Segment {
  float y, x0, x1;
};

struct LabelPiece {
  std::string text;
  float x;
  std::optional<std::size_t> glyph;
  std::optional<std::size_t> word;
};

struct Candidate {
  VoltaBracket bracket;
  float label_x;
};

// A glyph that can be part of a label: a digit, or a dot-like mark whose
// width is tested against each staff's space.
struct LabelGlyph {
  float x, y, x1, width;
  bool digit;
  char text;
  std::size_t glyph;
};

std::string_view trim_dots(std::string_view t) {
  while (!t.empty() && t.front() == '.') t.remove_prefix(1);
  while (!t.empty() && t.back() == '.') t.remove_suffix(1);
  return t;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> volta_passes(std::string_view label) {
  std::string text;
  for (std::size_t pos = 0; pos < label.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(label, pos);
    if (base::is_white_space(c)) continue;
    if (c == U'\u2013') {
      text += '-';  // an en dash reads as a hyphen
      continue;
    }
    if (!((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')) return std::nullopt;
    text.append(label, at, pos - at);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::vector<std::uint8_t> passes;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string_view part = std::string_view(text).substr(from, comma - from);
    from = comma + 1;
    if (part.empty()) continue;
    const std::size_t dash = part.find('-');
    std::string_view low = part.substr(0, dash), high = low;
    if (dash != std::string_view::npos) {
      high = part.substr(dash + 1);
      high = high.substr(0, high.find('-'));
    }
    const auto lo = small_decimal(trim_dots(low)), hi = small_decimal(trim_dots(high));
    if (!lo || !hi || !(1 <= *lo && *lo <= *hi && *hi <= 9)) return std::nullopt;
    for (unsigned v = *lo; v <= *hi; ++v) passes.push_back(static_cast<std::uint8_t>(v));
  }
  std::sort(passes.begin(), passes.end());
  passes.erase(std::unique(passes.begin(), passes.end()), passes.end());
  if (passes.empty()) return std::nullopt;
  return passes;
}

std::vector<VoltaBracket> find_voltas(const PagePass& pass) {
  std::vector<VoltaBracket> out;
  if (pass.staves.empty() || !pass.primitives) return out;
  const PagePrimitives& page = *pass.primitives;
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<Stroke> strokes;
  strokes.reserve(page.vertical_lines.size());
  for (const VerticalLine& v : page.vertical_lines)
    strokes.push_back({v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h});
  std::vector<Segment> segments;
  segments.reserve(page.horizontal_lines.size());
  for (const HorizontalLine& l : page.horizontal_lines)
    segments.push_back({l.y * h, std::min(l.x_from, l.x_to) * w, std::max(l.x_from, l.x_to) * w});

  // The glyphs labels are made of, in the order of the symbols, gathered
  // once for all the hooks.
  std::vector<LabelGlyph> label_glyphs;
  for (const PageSymbol& s : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(s);
    if (!g) continue;
    const SymbolKind k = s.symbol.kind;
    const bool digit = k == SymbolKind::Digit || k == SymbolKind::TupletDigit;
    if (!digit &&
        !(k == SymbolKind::Dot || k == SymbolKind::RepeatDot || k == SymbolKind::Ignored || k == SymbolKind::Unknown))
      continue;
    label_glyphs.push_back({g->x * w, g->y * h, (g->x + g->extent) * w, g->extent * w, digit,
                            digit ? static_cast<char>('0' + s.symbol.number) : '.', s.glyph});
  }

  // The label glyphs by their left edge, for the boxes labels stand in: a
  // glyph ending right of where it starts lies in a box only where its left
  // edge lies left of the box's right side, so those are looked for from the
  // box's left side on; any other (an extent below nothing, or not a number)
  // is looked at for every box.
  std::vector<std::uint32_t> glyphs_by_x, glyphs_elsewhere;
  for (std::uint32_t i = 0; i < label_glyphs.size(); ++i)
    (label_glyphs[i].x1 >= label_glyphs[i].x ? glyphs_by_x : glyphs_elsewhere).push_back(i);
  std::sort(glyphs_by_x.begin(), glyphs_by_x.end(), [&](std::uint32_t a, std::uint32_t b) {
    return label_glyphs[a].x < label_glyphs[b].x || (label_glyphs[a].x == label_glyphs[b].x && a < b);
  });
  std::vector<std::uint32_t> in_box;

  // A hook's staff is the highest staff whose top lies a little below the
  // hook and not `kVoltaReach` of its spaces below it. With the staves in order of
  // their tops (as the page pass leaves them) the first that takes the hook
  // is that staff, and only those whose top lies between the bounds any
  // staff's space sets are looked at; else every staff is.
  float least_space = std::numeric_limits<float>::infinity(), most_space = -least_space;
  bool tops_in_order = true;
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const StaffLines& s = pass.staves[i];
    least_space = std::fmin(least_space, s.space), most_space = std::fmax(most_space, s.space);
    tops_in_order = tops_in_order && std::isfinite(s.top) && (i == 0 || pass.staves[i - 1].top <= s.top);
  }
  const auto takes = [&](const StaffLines& s, const Stroke& V) {
    return s.x0 - s.space < V.x && V.x < s.x1 + s.space && V.hi < s.top - 0.2f * s.space &&
           V.lo > s.top - kVoltaReach * s.space;
  };
  const auto staff_of = [&](const Stroke& V) -> std::optional<std::size_t> {
    std::optional<std::size_t> staff;
    if (tops_in_order) {
      const auto first = std::lower_bound(pass.staves.begin(), pass.staves.end(), V.hi + 0.2f * least_space - 1,
                                          [](const StaffLines& s, float v) { return s.top < v; });
      for (auto s = first; s != pass.staves.end() && s->top <= V.lo + kVoltaReach * most_space + 1; ++s)
        if (takes(*s, V)) return static_cast<std::size_t>(s - pass.staves.begin());
      return staff;
    }
    for (std::size_t i = 0; i < pass.staves.size(); ++i)
      if (takes(pass.staves[i], V) && (!staff || base::total_less(pass.staves[i].top, pass.staves[*staff].top)))
        staff = i;
    return staff;
  };
  std::vector<Candidate> candidates;
  for (const Stroke& V : strokes) {
    // A hook's length is told in its staff's spaces: one too short for the
    // least space, or too long for the greatest, is none for any staff.
    if (!(0.6f * least_space <= V.hi - V.lo && V.hi - V.lo <= 3.5f * most_space)) continue;
    const std::optional<std::size_t> staff = staff_of(V);
    if (!staff) continue;
    const StaffLines& st = pass.staves[*staff];
    const float sp = st.space;
    if (!(0.6f * sp <= V.hi - V.lo && V.hi - V.lo <= 3.5f * sp)) continue;
    if (std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
          return c.bracket.staff == *staff && std::fabs(c.bracket.x0 - V.x) < 0.5f * sp;
        }))
      continue;
    // The box a label stands in: from the hook to four spaces right of it,
    // from half a space over its top to a space and a half under its foot.
    const float bx0 = V.x - 0.2f * sp, bx1 = V.x + 4 * sp, by0 = V.lo - 0.5f * sp, by1 = V.hi + 1.5f * sp;
    const auto in_label_box = [&](float x0, float x1, float y) { return x0 > bx0 && x1 < bx1 && by0 < y && y < by1; };
    // The glyphs in the box, in their order among the symbols.
    in_box.clear();
    for (auto at = std::upper_bound(glyphs_by_x.begin(), glyphs_by_x.end(), bx0,
                                    [&](float x, std::uint32_t i) { return x < label_glyphs[i].x; });
         at != glyphs_by_x.end() && label_glyphs[*at].x < bx1; ++at)
      if (const LabelGlyph& g = label_glyphs[*at]; in_label_box(g.x, g.x1, g.y)) in_box.push_back(*at);
    for (const std::uint32_t i : glyphs_elsewhere)
      if (const LabelGlyph& g = label_glyphs[i]; in_label_box(g.x, g.x1, g.y)) in_box.push_back(i);
    std::sort(in_box.begin(), in_box.end());
    std::vector<LabelPiece> pieces;
    // A dot is the label's where it stands on the line of the label's
    // digits or words: one below them is a dotted note's under the hook.
    std::vector<float> lines;
    for (const std::uint32_t i : in_box)
      if (label_glyphs[i].digit) lines.push_back(label_glyphs[i].y);
    for (std::size_t i = 0; i < pass.words.size(); ++i)
      if (const PageWord& word = pass.words[i]; !word.glyph && in_label_box(word.x0, word.x1, word.baseline)) {
        pieces.push_back({word.text, word.x0, std::nullopt, i});
        lines.push_back(word.baseline);
      }
    const auto on_a_line = [&](float y) {
      return std::any_of(lines.begin(), lines.end(), [&](float l) { return std::fabs(l - y) < 0.5f * sp; });
    };
    for (const std::uint32_t i : in_box) {
      const LabelGlyph& g = label_glyphs[i];
      if (g.digit || (g.width < 0.6f * sp && on_a_line(g.y)))
        pieces.push_back({std::string(1, g.text), g.x, g.glyph, std::nullopt});
    }
    if (pieces.empty()) continue;
    base::sort_stable(pieces.begin(), pieces.end(),
                      [](const LabelPiece& a, const LabelPiece& b) { return base::total_less(a.x, b.x); });
    // The label ends where a word of letters follows it (a chord symbol set
    // inside the bracket right after its number, as abcm2ps sets it), or an
    // ottava's mark with its suffix ("8" "va", abcm2ps's ottava line begun
    // with the ending).
    pieces.erase(std::find_if(pieces.begin() + 1, pieces.end(),
                              [&](const LabelPiece& p) {
                                const char c = p.text.empty() ? '\0' : p.text.front();
                                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
                                if (!p.word) return false;
                                const auto mark = ottava_word_mark(pass, *p.word);
                                return mark && mark->dir != 2;
                              }),
                 pieces.end());
    std::string label;
    for (const LabelPiece& p : pieces) label += p.text;
    const auto passes = volta_passes(label);
    if (!passes) continue;
    // The line from the hook's top, followed piece by piece.
    float end = 0;
    bool line = false;
    for (const Segment& L : segments)
      if (std::fabs(L.y - V.lo) < 0.3f * sp && std::fabs(L.x0 - V.x) < 0.6f * sp) {
        end = line ? std::max(end, L.x1) : L.x1;
        line = true;
      }
    if (line) {
      for (bool grew = true; grew;) {
        grew = false;
        float next = end;
        for (const Segment& L : segments)
          if (std::fabs(L.y - V.lo) < 0.3f * sp && L.x1 > end + 0.01f && L.x0 <= end + 0.3f * sp)
            next = std::max(next, L.x1), grew = true;
        end = next;
      }
    } else {
      if (label.find('.') == std::string::npos) continue;
      end = st.x1;
      for (const Stroke& W : strokes)
        if (W.x > V.x + sp && std::fabs(W.lo - V.lo) < 0.3f * sp && std::fabs(W.hi - V.hi) < sp)
          end = std::min(end, W.x);
    }
    const float first_x = pieces.front().x;
    const auto same = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
      return c.bracket.staff == *staff && std::fabs(c.label_x - first_x) < 0.1f * sp;
    });
    if (same != candidates.end()) {
      if (same->bracket.x0 >= V.x) continue;
      candidates.erase(same);
    }
    VoltaBracket b;
    b.passes = *passes;
    for (const LabelPiece& p : pieces)
      if (p.glyph) b.label_glyphs.push_back(*p.glyph);
    b.staff = *staff;
    b.x0 = V.x;
    b.x1 = std::min(st.x1, end);
    b.y = V.lo;
    b.space = sp;
    candidates.push_back({std::move(b), first_x});
  }
  for (Candidate& c : candidates) out.push_back(std::move(c.bracket));
  // A bracket broken at a system's end runs on over the next system with
  // neither hook nor label at its left: a line at a bracket's height over a
  // staff, starting near the staff's left end (after its clef and key) and
  // shorter than the staff (over a system of one bar it runs to the staff's
  // end), with no staff between them and no bracket of the staff left of it.
  // Its passes are those of the bracket it continues, which the scene finds
  // (none here: a line no open bracket runs on to is dropped there). A key
  // of six or seven sharps or flats pushes its start past ten spaces: up to
  // twenty-four it still starts in the system's first bar, left of its first
  // bar line, and spans four spaces at least (over the rest of that bar).
  for (std::size_t k = 0; k < pass.staves.size(); ++k) {
    const StaffLines& st = pass.staves[k];
    const float sp = st.space;
    const auto above_staff = [&](const Segment& L) {
      if (!(L.y < st.top - 0.2f * sp && L.y > st.top - kVoltaReach * sp)) return false;
      return std::none_of(pass.staves.begin(), pass.staves.end(), [&](const StaffLines& o) {
        return &o != &st && o.bottom >= L.y - 0.2f * o.space && o.top < st.top && o.x0 < L.x1 && L.x0 < o.x1;
      });
    };
    std::optional<Segment> run;
    for (const Segment& L : segments)
      if (above_staff(L) && L.x0 >= st.x0 - 0.5f * sp && L.x1 - L.x0 >= 2 * sp && L.x1 < st.x1 + 0.5f * sp &&
          (!run || L.x0 < run->x0) &&
          (L.x0 <= st.x0 + 10 * sp ||
           (L.x0 <= st.x0 + 24 * sp && L.x1 - L.x0 >= 4 * sp && !bar_line_between(pass, st, st.x0 + 0.5f * sp, L.x0))))
        run = L;
    if (!run || std::any_of(out.begin(), out.end(),
                            [&](const VoltaBracket& b) { return b.staff == k && b.x0 < run->x1 - 0.5f * sp; }))
      continue;
    float end = run->x1;
    for (bool grew = true; grew;) {
      grew = false;
      for (const Segment& L : segments)
        if (std::fabs(L.y - run->y) < 0.3f * sp && L.x1 > end + 0.01f && L.x0 <= end + 0.3f * sp)
          end = L.x1, grew = true;
    }
    VoltaBracket b;
    b.staff = k;
    b.x0 = run->x0;
    b.x1 = std::min(st.x1, end);
    b.y = run->y;
    b.space = sp;
    out.push_back(std::move(b));
  }
  base::sort_stable(out.begin(), out.end(), [](const VoltaBracket& a, const VoltaBracket& b) {
    if (a.staff != b.staff) return a.staff < b.staff;
    return a.x0 < b.x0;
  });
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i + 1].staff == out[i].staff) out[i].x1 = std::min(out[i].x1, out[i + 1].x0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    VoltaBracket& b = out[i];
    const VoltaBracket* next = i + 1 < out.size() && out[i + 1].staff == b.staff ? &out[i + 1] : nullptr;
    for (const Stroke& W : strokes) {
      const float len = W.hi - W.lo;
      if (b.x1 - b.space < W.x && W.x < b.x1 + 0.3f * b.space && W.x > b.x0 + b.space &&
          std::fabs(W.lo - b.y) < 0.3f * b.space && 0.6f * b.space <= len && len <= 3.5f * b.space &&
          (!next || std::fabs(W.x - next->x0) > 0.1f * b.space)) {
        b.closed = true;
        break;
      }
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
