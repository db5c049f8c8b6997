/*
 * Decides by position alone which head or ornament an accidental, parenthesis or mark belongs to,
 * with limits given in staff spaces so that they scale with the staff. The ornament search builds
 * on head_of_accidental: an accidental that finds a notehead there is not offered to an ornament.
 * The functions keep no state and return indices into the symbols they were given.
 */
#include "staff/accidentals.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tolvarine::score_reader {

namespace {

bool is(const StaffSymbol& s, SymbolKind kind) { return s.symbol.kind == kind; }

}  // namespace

float paren_right_edge(std::span<const StaffSymbol> symbols, float x, float width, float y, float edge, float u) {
  float result = edge;
  const float right = x + width;
  for (const StaffSymbol& p : symbols) {
    if (!is(p, SymbolKind::Paren) || !(std::fabs(p.y - y) < 0.5f * u)) continue;
    // The window is tied to the symbol's own right edge, not to the growing result, so parentheses
    // do not chain. With x 100, width 8 and u 10, a parenthesis must start between 106 and 113.
    if (!(p.x > right - 0.2f * u && p.x < right + 0.5f * u)) continue;
    if (const float e = p.right(); !std::isnan(e)) result = std::max(result, e);
  }
  return result;
}

std::optional<std::size_t> head_of_accidental(std::span<const StaffSymbol> symbols, std::size_t accidental, float s,
                                              float first_note_x, bool strict) {
  return head_of_accidental(symbols, notehead_indices(symbols), accidental, s, first_note_x, strict);
}

std::optional<std::size_t> head_of_accidental(std::span<const StaffSymbol> symbols, std::span<const std::size_t> heads,
                                              std::size_t accidental, float s, float first_note_x, bool strict) {
  if (accidental >= symbols.size()) return std::nullopt;
  const StaffSymbol& a = symbols[accidental];
  // A parenthesised accidental reaches its note from the closing parenthesis.
  constexpr float kNone = -std::numeric_limits<float>::infinity();
  // Starting from minus infinity tells a parenthesis that was found from none at all, which the
  // strict mode asks again at its end.
  const float paren_right = paren_right_edge(symbols, a.x, a.width, a.y, kNone, s);
  const float b = paren_right > kNone ? paren_right : a.right();
  // Accidentals stacked in columns before the staff's first chord reach it
  // from the rightmost column.
  float o = a.right();
  if (!strict && a.x < first_note_x) {
    // Each pass moves o to the furthest right edge among the symbols starting less than half a
    // space past it, and the loop ends once a pass gains nothing. Heights are not compared, since
    // stacked accidentals stand at different ones.
    for (;;) {
      float next = o;
      for (const StaffSymbol& c : symbols)
        if ((is(c, SymbolKind::Accidental) || is(c, SymbolKind::Paren)) && a.x < c.x && c.x < o + 0.5f * s &&
            c.right() > next)
          next = c.right();
      if (!(next > o)) break;
      o = next;
    }
  }
  std::optional<std::size_t> h;
  // The leftmost head in the window wins. With s 10 and a right edge of 108, no parenthesis and no
  // further columns, the head must start between 105 and 138.
  for (const std::size_t i : heads) {
    const StaffSymbol& n = symbols[i];
    if (std::fabs(n.y - a.y) < 0.3f * s && b - 0.3f * s < n.x && n.x < o + 3 * s && (!h || n.x < symbols[*h].x)) h = i;
  }
  // The distance check below concerns only strict calls for accidentals before the first note.
  if (!h || !strict || a.x >= first_note_x) return h;
  // Strict: measured to the left column of a chord with seconds.
  const StaffSymbol& head = symbols[*h];
  float d = head.x;
  for (const StaffSymbol& n : symbols)
    if (is_notehead(n.symbol) && head.x - 1.2f * s < n.x && n.x < head.x && std::fabs(n.y - head.y) < 4 * s)
      d = std::min(d, n.x);
  // A chord's accidentals stacked in columns: the far column reaches the
  // heads through the nearer ones, each set on close after the one before
  // and standing before a head of the chord at its own height (the columns
  // of a key signature stand a gap before the first chord's accidentals).
  const auto before_chord_head = [&](const StaffSymbol& c) {
    // The window starts just left of the chord's left column and ends 1.5 spaces past the found
    // head, so heads on either side of the stem count.
    return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& n) {
      return is_notehead(n.symbol) && std::fabs(n.y - c.y) < 0.3f * s && d - 0.1f * s < n.x && n.x < head.x + 1.5f * s;
    });
  };
  // The reach only grows, so the loop ends. With s 10, a right edge of 100 and a chord at 116, the
  // gap of 16 is too wide; a nearer accidental from 103 to 111 that stands before a chord head
  // moves the reach to 111, and the gap of 5 passes.
  float reach = b;
  for (bool grew = true; grew;) {
    grew = false;
    for (const StaffSymbol& c : symbols)
      if (is(c, SymbolKind::Accidental) && a.x < c.x && c.x < reach + 0.5f * s && c.right() > reach && c.x < d &&
          before_chord_head(c)) {
        reach = c.right();
        grew = true;
      }
  }
  if (d - reach < 0.8f * s) return h;
  // A closing parenthesis ties the accidental to its note whatever the gap.
  if (paren_right > kNone) return h;
  return std::nullopt;
}

std::set<std::size_t> find_parenthesised_heads(std::span<const StaffSymbol> symbols, float s) {
  std::set<std::size_t> heads;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& h = symbols[i];
    if (!is_notehead(h.symbol)) continue;
    // The symbol kind does not tell opening from closing; the side of the head it stands on does.
    auto near_row = [&](const StaffSymbol& p) { return is(p, SymbolKind::Paren) && std::fabs(p.y - h.y) < 0.6f * s; };
    const bool opening = std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& p) {
      return near_row(p) && h.x - 2.5f * s < p.right() && p.right() < h.x + 0.2f * s;
    });
    const bool closing = std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& p) {
      return near_row(p) && h.right() - 0.2f * s < p.x && p.x < h.right() + s;
    });
    if (opening && closing) heads.insert(i);
  }
  return heads;
}

std::map<std::size_t, OrnamentAccidental> read_ornament_accidentals(std::span<const StaffSymbol> symbols, float s,
                                                                    float first_note_x) {
  std::map<std::size_t, OrnamentAccidental> out;
  // Most staves hold no ornament: their accidentals are not asked for a head.
  if (std::none_of(symbols.begin(), symbols.end(), [](const StaffSymbol& o) { return is(o, SymbolKind::Ornament); }))
    return out;
  const std::vector<std::size_t> heads = notehead_indices(symbols);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& a = symbols[i];
    // The loose mode is used here, so an accidental that could reach a notehead is never given to
    // an ornament.
    if (!is(a, SymbolKind::Accidental) || head_of_accidental(symbols, heads, i, s, first_note_x, false)) continue;
    std::optional<std::size_t> nearest;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
      const StaffSymbol& o = symbols[k];
      if (!is(o, SymbolKind::Ornament) || !(std::fabs(o.centre_x() - a.centre_x()) < 0.8f * s) ||
          !(std::fabs(o.y - a.y) < 6 * s))
        continue;
      // On equal distance the earlier ornament stays.
      if (!nearest || std::fabs(o.y - a.y) < std::fabs(symbols[*nearest].y - a.y)) nearest = k;
    }
    if (nearest) out[i] = {*nearest, alteration_of(a.symbol.accidental), a.y < symbols[*nearest].y};
  }
  return out;
}

std::optional<std::size_t> mark_head_of_chord(std::span<const StaffSymbol> symbols, std::span<const std::size_t> heads,
                                              float y, float s) {
  std::optional<std::size_t> top, bottom;
  for (std::size_t h : heads) {
    if (h >= symbols.size()) continue;
    // Top keeps the first of heads at equal height and bottom takes the last. For a single head
    // both are the same.
    if (!top || symbols[h].y < symbols[*top].y) top = h;
    if (!bottom || symbols[h].y >= symbols[*bottom].y) bottom = h;
  }
  if (!top) return std::nullopt;
  const float ty = symbols[*top].y, by = symbols[*bottom].y;
  // With s 10 and heads from y 50 to 80, a mark at 40 belongs to the top head, one at 90 to the
  // bottom head, and one at 60 or 47 to neither.
  if (ty - 8 * s < y && y < ty - 0.5f * s) return top;
  if (by + 0.5f * s < y && y < by + 8 * s) return bottom;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
