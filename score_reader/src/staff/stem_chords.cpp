#include "staff/stem_chords.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include "staff/head_list.hpp"
#include "staff/stems.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/thread_room.hpp"

namespace tolvarine::score_reader {

namespace {

bool is_dot(const StaffSymbol& s) { return s.symbol.kind == SymbolKind::Dot; }

bool contains(std::span<const std::size_t> list, std::size_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// A dot lies in a notehead's window: just after its right edge.
bool in_window(const StaffSymbol& head, float x, float s) {
  return head.right() - 0.1f * s < x && x < head.right() + 2 * s;
}

// A small head (a grace note's) with a larger head between it and a dot:
// the dot is the larger head's, also when it stands at the small head's
// height (a dotted note on a line, its dot in the space above).
// `heads`: the staff's noteheads.
bool behind_larger_head(std::span<const StaffSymbol> symbols, std::span<const std::size_t> heads, std::size_t j,
                        float x, float s) {
  const StaffSymbol& small = symbols[j];
  return std::any_of(heads.begin(), heads.end(), [&](std::size_t i) {
    const StaffSymbol& k = symbols[i];
    return k.height > 1.2f * small.height && k.x > small.right() - 0.1f * s && k.right() < x;
  });
}

// A dot up to `reach` from `d`'s x a space above or below it, the two
// straddling `taker`'s height. Where it stands off `d`'s x, `d` must be the
// dot of its row nearest it: the second dot of a double-dotted note is no
// pair with the other voice's dot under the first. `dots`: the staff's dots.
bool stacked_pair_dots(std::span<const StaffSymbol> symbols, std::span<const std::size_t> dots,
                       const StaffSymbol& taker, const StaffSymbol& d, float s, float reach) {
  return std::any_of(dots.begin(), dots.end(), [&](std::size_t i) {
    const StaffSymbol& o = symbols[i];
    if (&o == &d || !(std::fabs(o.x - d.x) < reach) || !dots_stacked_around(o, d, taker, s)) return false;
    return std::none_of(dots.begin(), dots.end(), [&](std::size_t k) {
      const StaffSymbol& q = symbols[k];
      return &q != &d && std::fabs(q.y - d.y) < 0.1f * s && std::fabs(q.x - o.x) < std::fabs(d.x - o.x) - 0.1f * s;
    });
  });
}

// Head `left` at the height of head `right`, right beside it on its left.
bool unison_beside(const StaffSymbol& left, const StaffSymbol& right, float s) {
  return std::fabs(left.y - right.y) < 0.1f * s && left.right() < right.right() - 0.1f * s &&
         left.right() > right.x - 0.5f * s;
}

// Two heads of one pitch side by side, each dotted: the dots stand after
// them one above the other, the heads between (LilyPond sets them in one
// column, abcm2ps the lower a little to the right, the more so after a whole
// note), and each head has one. `d` is taken by the head `nearest`; a head of
// `heads` at its height beside it has the other: left of it, also where the
// dots stand past its own window (MuseScore sets a wide half head right of a
// black one), or right of it where a second reading gives the left head the
// dot.
bool stacked_unison_dot(std::span<const StaffSymbol> symbols, std::span<const std::size_t> dots,
                        std::span<const std::size_t> heads, std::size_t nearest, const StaffSymbol& d, float s) {
  const StaffSymbol& taker = symbols[nearest];
  const bool beside = std::any_of(heads.begin(), heads.end(), [&](std::size_t h) {
    if (h >= symbols.size()) return false;
    const StaffSymbol& other = symbols[h];
    return std::fabs(other.y - taker.y) < 0.1f * s && std::fabs(other.right() - taker.right()) > 0.1f * s &&
           (in_window(other, d.x, s) || unison_beside(other, taker, s));
  });
  return beside && stacked_pair_dots(symbols, dots, taker, d, s, 1.2f * s);
}

using ByX = std::span<const std::pair<float, std::size_t>>;

// The heads of `by_x` (the staff's heads at a finite x, by x) from the
// first at `lo` or right of it, all of them where `lo` is no number: a
// caller stops past its own bound.
ByX heads_from(ByX by_x, float lo) {
  if (std::isnan(lo)) return by_x;
  return {std::lower_bound(by_x.begin(), by_x.end(), lo, [](const auto& e, float v) { return e.first < v; }),
          by_x.end()};
}

// The right edge the dots of head `h` are looked for after: that of a head
// of its pitch or a second from it right beside it whose stacked dots are
// the pair's (MuseScore sets them after a wide head beside a black one).
// `edges` holds the staff's heads by x and its dots.
float stacked_pair_edge(std::span<const StaffSymbol> symbols, const DotEdges& edges, const StaffSymbol& h, float s) {
  float r = h.right();
  // A head beside ends right of `h` and starts before half a space past it.
  const bool by_place = s > 0;
  const float last = h.right() + s;
  for (const auto& [x, j] :
       by_place ? heads_from(edges.heads_by_x, h.right() - edges.widest_head - s) : ByX(edges.heads_by_x)) {
    if (by_place && x > last) break;
    const StaffSymbol& o = symbols[j];
    const float dy = std::fabs(o.y - h.y);
    const bool beside = (dy < 0.1f * s || std::fabs(dy - 0.5f * s) < 0.1f * s) && h.right() < o.right() - 0.1f * s &&
                        h.right() > o.x - 0.5f * s;
    if (!beside) continue;
    const bool dotted = std::any_of(edges.dots.begin(), edges.dots.end(), [&](std::size_t k) {
      return in_window(o, symbols[k].x, s) && stacked_pair_dots(symbols, edges.dots, o, symbols[k], s, 0.5f * s);
    });
    if (dotted) r = std::max(r, o.right());
  }
  return r;
}

// A head and a rest in one column are two voices' and part there: a dot of
// a note on a line stands in the space away from the other voice, so a dot
// in the space on the rest's side of a head on a line is the rest's
// (MuseScore sets a second voice's dotted rest under a note on a line so).
bool rest_side_dot(const StaffGeometry& g, const StaffSymbol& head, const StaffSymbol& d, float rest_y, float s) {
  return on_staff_line(g, head.y, s) && (d.y - head.y) * (rest_y - head.y) > 0 && std::fabs(rest_y - head.y) > 0.5f * s;
}

// Whether a rest beside head `head` wants dot `d` on its side of the head.
// `rests`: the staff's rests.
bool rest_dot_beside(std::span<const StaffSymbol> symbols, std::span<const std::size_t> rests, const StaffGeometry& g,
                     const StaffSymbol& head, const StaffSymbol& d, float s) {
  return std::any_of(rests.begin(), rests.end(), [&](std::size_t i) {
    const StaffSymbol& r = symbols[i];
    return in_window(r, d.x, s) && std::fabs(r.y - d.y) <= 0.75f * s && rest_side_dot(g, head, d, r.y, s);
  });
}

// A rest drawn over head `h`, ending where it ends (MuseScore sets a second
// voice's dotted rest over the other voice's note on a line so): the dot
// after both may be either's, and only the bar's length tells.
bool rest_over_head(const StaffSymbol& h, float rest_right, float rest_y, float s) {
  return std::fabs(h.y - rest_y) < 0.6f * s && std::fabs(h.right() - rest_right) < 0.5f * s;
}

// Two voices' heads of one pitch side by side, each dotted, their dots in
// two rows a space apart after both, in one column (LilyPond and MuseScore
// set them so: around the heads on a line, or in the heads' space and the
// one above): the upper row is the stem-up voice's, the lower the stem-down
// voice's, however many dots each holds. The dots of head `head` of a chord
// with stem `stem` so, or none where its dots stand otherwise.
std::optional<std::uint8_t> unison_row_dots(std::span<const StaffSymbol> symbols, const DotEdges& edges,
                                            const StaffSymbol& head, std::int8_t stem, float s) {
  const std::span<const std::size_t> dots = edges.dots;
  const StaffSymbol* other = nullptr;
  for (const auto& [x, j] : heads_from(edges.heads_by_x, head.x - edges.widest_head - s)) {
    if (x > head.right() + s) break;
    const StaffSymbol& o = symbols[j];
    if (&o != &head && std::fabs(o.y - head.y) < 0.1f * s && std::fabs(o.x - head.x) > 0.5f * s &&
        (unison_beside(o, head, s) || unison_beside(head, o, s)))
      other = &o;
  }
  if (!other) return std::nullopt;
  const float right = std::max(head.right(), other->right());
  // The first column after both heads: the dots nearest them.
  std::optional<float> first;
  for (std::size_t k : dots) {
    const StaffSymbol& d = symbols[k];
    if (right - 0.1f * s < d.x && d.x < right + s && std::fabs(d.y - head.y) < 1.1f * s && (!first || d.x < *first))
      first = d.x;
  }
  if (!first) return std::nullopt;
  std::vector<const StaffSymbol*> column;
  for (std::size_t k : dots) {
    const StaffSymbol& d = symbols[k];
    if (std::fabs(d.x - *first) < 0.3f * s && std::fabs(d.y - head.y) < 1.1f * s) column.push_back(&d);
  }
  if (column.size() != 2 || !dots_stacked_around(*column[0], *column[1], head, s)) return std::nullopt;
  const StaffSymbol* row = (column[0]->y < column[1]->y) == (stem > 0) ? column[0] : column[1];
  // A second dot follows the first at its height, a dot's gap away.
  const bool second = std::any_of(dots.begin(), dots.end(), [&](std::size_t k) {
    const StaffSymbol& d = symbols[k];
    return std::fabs(d.y - row->y) < 0.1f * s && d.x - row->x > 0.3f * s && d.x - row->x < 1.2f * s;
  });
  return static_cast<std::uint8_t>(second ? 2 : 1);
}

bool other_stem(const StemLine& a, const StemLine& b) { return a.top != b.top || a.bottom != b.bottom; }

Frac note_value(std::uint32_t n) { return Frac{1, 4u << std::min<std::uint32_t>(n, 8)}; }

}  // namespace

Frac dotted_value(Frac value, std::uint8_t dots) {
  if (dots == 0) return value;
  // n dots add half the value, then half of that, and so on: 3/2, 7/4, 15/8.
  const std::uint32_t half = 1u << std::min<std::uint8_t>(dots, 3);
  return frac_ops::mul(value, Frac{2 * half - 1, half});
}

bool is_repeat_dot(const DotContext& c, const StaffSymbol& d) {
  const float s = c.geometry.space;
  const long step = std::lround((c.geometry.bottom - d.y) / (s / 2));
  if (step != 3 && step != 5) return false;
  const float cx = d.centre_x();
  bool near = std::any_of(c.bar_xs.begin(), c.bar_xs.end(), [&](float b) { return std::fabs(b - cx) < 2 * s; });
  if (!near)
    near = std::any_of(c.merged_strokes.begin(), c.merged_strokes.end(), [&](const StemLine& k) {
      return std::fabs(k.x - cx) < 2 * s && k.top <= c.geometry.top + 0.3f * s &&
             k.bottom >= c.geometry.bottom - 0.3f * s;
    });
  if (!near) return false;
  // The other dot of the sign stands in the other middle space (a dotted
  // note's dot a space from another is no sign's).
  return std::any_of(c.symbols.begin(), c.symbols.end(), [&](const StaffSymbol& o) {
    return is_dot(o) && &o != &d && std::fabs(o.x - d.x) < 0.3f * s && std::fabs(std::fabs(o.y - d.y) - s) < 0.3f * s &&
           std::lround((c.geometry.bottom - o.y) / (s / 2)) == 8 - step;
  });
}

bool on_staff_line(const StaffGeometry& g, float y, float space) {
  return std::lround((g.bottom - y) / (0.5f * space)) % 2 == 0;
}

std::uint8_t count_dots(const DotContext& c, float right, std::span<const float> ys,
                        std::span<const std::size_t> heads) {
  const float s = c.geometry.space;
  const auto& symbols = c.symbols;
  // What is worked out once for the symbols: the staff's heads, dots and
  // flags, and each head's edges on first asking, kept for the staff's
  // other chords where the caller keeps them.
  std::optional<DotEdges> own_edges;  // made only where the caller keeps none
  DotEdges& edges = c.edges ? *c.edges : own_edges.emplace();
  if (edges.reach.size() != symbols.size()) {
    edges.reach.assign(symbols.size(), std::numeric_limits<float>::quiet_NaN());
    edges.pair = edges.reach;
    edges.heads.clear(), edges.heads_by_x.clear(), edges.dots.clear(), edges.flags.clear(), edges.rests.clear();
    edges.widest_head = 0;
    // The lists are counted first and made room for once: a staff holds a
    // few hundred symbols.
    std::size_t head_count = 0, dot_count = 0, flag_count = 0, rest_count = 0;
    for (const StaffSymbol& o : symbols) {
      if (is_notehead(o.symbol)) ++head_count;
      else if (is_dot(o)) ++dot_count;
      else if (o.symbol.kind == SymbolKind::Flag) ++flag_count;
      else if (o.symbol.kind == SymbolKind::Rest) ++rest_count;
    }
    edges.heads.reserve(head_count), edges.heads_by_x.reserve(head_count);
    edges.dots.reserve(dot_count), edges.flags.reserve(flag_count), edges.rests.reserve(rest_count);
    for (std::size_t j = 0; j < symbols.size(); ++j) {
      const StaffSymbol& o = symbols[j];
      if (is_notehead(o.symbol)) {
        edges.heads.push_back(j);
        // A head at no x stands beside no other.
        if (!std::isnan(o.x)) edges.heads_by_x.push_back({o.x, j});
        edges.widest_head = std::fmax(edges.widest_head, o.width);
      } else if (is_dot(o)) {
        edges.dots.push_back(j);
      } else if (o.symbol.kind == SymbolKind::Flag) {
        edges.flags.push_back(j);
      } else if (o.symbol.kind == SymbolKind::Rest) {
        edges.rests.push_back(j);
      }
    }
    base::sort_keyed(edges.heads_by_x);
  }
  const std::span<const std::size_t> staff_heads = edges.heads, dots = edges.dots, rests = edges.rests;
  if (c.stem != 0 && !c.dots_to_line_heads && heads.size() == 1 && heads[0] < symbols.size())
    if (const auto row = unison_row_dots(symbols, edges, symbols[heads[0]], c.stem, s)) return *row;
  // The right edge of a head and of the heads set right against it within
  // `apart` of its height, and with `flags` of the flags beside those heads.
  const auto edge_beside = [&](const StaffSymbol& h, float apart, bool flags) {
    float r = h.right();
    const bool by_place = s > 0;
    const float last = h.right() + s;
    for (const auto& [x, j] : by_place ? heads_from(edges.heads_by_x, h.x) : ByX(edges.heads_by_x)) {
      if (by_place && x > last) break;
      const StaffSymbol& o = symbols[j];
      if (std::fabs(o.y - h.y) < apart && o.x > h.x + 0.5f * s && o.x < h.right() + 0.5f * s)
        r = std::max(r, o.right());
    }
    if (flags)
      for (std::size_t j : edges.flags) {
        const StaffSymbol& f = symbols[j];
        if (f.x > h.x + 0.5f * s && f.x < r + 0.5f * s) r = std::max(r, f.right());
      }
    return r;
  };
  // On a second reading a head's window starts after a head of its pitch
  // set right beside it: abcm2ps sets the dot of a unison's left head after
  // both heads.
  const auto window_edge = [&](const StaffSymbol& h) {
    return c.dots_to_line_heads ? edge_beside(h, 0.1f * s, false) : h.right();
  };
  const auto memo = [&](std::vector<float>& kept, std::size_t j, auto&& edge) {
    if (std::isnan(kept[j])) kept[j] = edge(symbols[j]);
    return kept[j];
  };
  const auto reach_edge = [&](std::size_t j) {
    return memo(edges.reach, j, [&](const StaffSymbol& h) {
      return c.dots_to_line_heads ? window_edge(h) : stacked_pair_edge(symbols, edges, h, s);
    });
  };
  const auto in_reach = [&](std::size_t j, float x) {
    const float r = reach_edge(j);
    return r - 0.1f * s < x && x < r + 2 * s;
  };
  for (std::size_t h : heads)
    if (h < symbols.size()) right = std::max(right, reach_edge(h));
  // The other voice's head set right against a head, of its pitch or up to
  // a third from it, and that head's flag push the head's dot past its
  // window: the dots of both stand after the two.
  const auto pair_edge = [&](std::size_t j) {
    return memo(edges.pair, j, [&](const StaffSymbol& h) { return edge_beside(h, 1.1f * s, true); });
  };
  float pair_right = right;
  for (std::size_t h : heads)
    if (h < symbols.size()) pair_right = std::max(pair_right, pair_edge(h));
  // On a second reading a dot at the height of head `taker` in a space is
  // the line head's a second from it, whose dot stands in a space beside
  // its line: where the dot is in that head's window, or after `taker` set
  // right against it (abcm2ps sets the other voice's whole note so).
  const auto line_head_of = [&](std::size_t taker, const StaffSymbol& d) {
    if (!c.dots_to_line_heads || !(std::fabs(symbols[taker].y - d.y) < 0.25f * s)) return taker;
    for (std::size_t j : staff_heads) {
      const float dy = std::fabs(symbols[j].y - d.y);
      if (!(0.3f * s < dy && dy < 0.75f * s) || !(std::fabs(symbols[j].y - symbols[taker].y) < 0.75f * s) ||
          behind_larger_head(symbols, staff_heads, j, d.x, s))
        continue;
      const float r = pair_edge(j);
      if (in_window(symbols[j], d.x, s) || (r - 0.1f * s < d.x && d.x < r + 2 * s)) return j;
    }
    return taker;
  };
  // On another reading a dot at the height of a head in a space, after it
  // and the head on the line a second from it set right against it, is the
  // left head's: abcm2ps sets the left head's dot after both.
  const auto left_head_at = [&](const StaffSymbol& d) -> std::optional<std::size_t> {
    if (!c.dots_to_left_heads) return std::nullopt;
    for (std::size_t j : staff_heads) {
      const StaffSymbol& l = symbols[j];
      if (!(std::fabs(l.y - d.y) < 0.25f * s) || on_staff_line(c.geometry, l.y, s)) continue;
      const bool beside = std::any_of(staff_heads.begin(), staff_heads.end(), [&](std::size_t k) {
        const StaffSymbol& o = symbols[k];
        return std::fabs(std::fabs(o.y - l.y) - 0.5f * s) < 0.1f * s && o.x > l.x + 0.5f * s &&
               o.x < l.right() + 0.5f * s;
      });
      const float r = pair_edge(j);
      if (beside && r - 0.1f * s < d.x && d.x < r + 2 * s) return j;
    }
    return std::nullopt;
  };
  // A dot in the window of a head beside at a height it may have its dot at
  // is that head's, unless the head has a dot of its own nearer its height.
  const auto dot_of_other = [&](std::size_t taker, const StaffSymbol& d) {
    for (std::size_t j : staff_heads) {
      const StaffSymbol& r = symbols[j];
      if (j == taker || !in_window(r, d.x, s) || !(std::fabs(r.y - d.y) <= 0.75f * s)) continue;
      const bool own = std::any_of(dots.begin(), dots.end(), [&](std::size_t k) {
        const StaffSymbol& o = symbols[k];
        return &o != &d && in_window(r, o.x, s) && std::fabs(o.y - r.y) < std::fabs(d.y - r.y);
      });
      if (!own) return true;
    }
    return false;
  };
  // A dot past the window: the head nearest its height of those whose pair's
  // window holds it (the right one of two at one height) takes it, when it
  // is no other head's own, or the left of a unison whose dots are stacked
  // there.
  const auto past_dot_taken = [&](const StaffSymbol& d) {
    std::optional<std::size_t> taker;
    for (std::size_t j : staff_heads) {
      const StaffSymbol& h = symbols[j];
      const float r = pair_edge(j);
      if (!(r - 0.1f * s < d.x && d.x < r + 2 * s) || behind_larger_head(symbols, staff_heads, j, d.x, s)) continue;
      const float dj = std::fabs(h.y - d.y);
      if (!taker) {
        taker = j;
        continue;
      }
      const float dk = std::fabs(symbols[*taker].y - d.y);
      if (dj < dk - 0.1f * s || (std::fabs(dj - dk) <= 0.1f * s && h.right() > symbols[*taker].right() + 0.1f * s))
        taker = j;
    }
    if (!taker) return false;
    if (const auto left = left_head_at(d)) return contains(heads, *left);
    if (const std::size_t line = line_head_of(*taker, d); line != *taker) return contains(heads, line);
    return (contains(heads, *taker) && !dot_of_other(*taker, d)) ||
           stacked_unison_dot(symbols, dots, heads, *taker, d, s);
  };
  std::vector<PagePoint> xs;
  for (std::size_t i : dots) {
    const StaffSymbol& d = symbols[i];
    if (!(right - 0.1f * s < d.x && d.x < pair_right + 2 * s) || is_repeat_dot(c, d)) continue;
    const bool past = !(d.x < right + 2 * s);
    // A rest between the heads and the dot is the dot's (a dotted rest
    // set close after a short note).
    if (std::any_of(rests.begin(), rests.end(), [&](std::size_t k) {
          const StaffSymbol& r = symbols[k];
          return r.x > right - 0.1f * s && r.right() < d.x + 0.1f * s && d.x - r.right() < 1.5f * s;
        }))
      continue;
    if (!std::any_of(ys.begin(), ys.end(), [&](float y) { return std::fabs(y - d.y) <= 0.75f * s; })) continue;
    if (past) {
      if (!past_dot_taken(d)) continue;
    } else if (!heads.empty()) {
      // The head nearest the dot's height takes it; of two at one height (a
      // unison of two voices set side by side), the one nearer the dot, and
      // on a second reading the other (abcm2ps sets the dot of the left one
      // after both).
      const auto nearer = [&](std::size_t j, std::size_t k) {
        const float dj = std::fabs(symbols[j].y - d.y), dk = std::fabs(symbols[k].y - d.y);
        if (std::fabs(dj - dk) > 0.1f * s) return dj < dk;
        if (c.dots_to_line_heads) return symbols[j].right() < symbols[k].right() - 0.1f * s;
        return symbols[j].right() > symbols[k].right() + 0.1f * s;
      };
      std::optional<std::size_t> nearest;
      for (std::size_t j : staff_heads)
        if (in_reach(j, d.x) && !behind_larger_head(symbols, staff_heads, j, d.x, s) &&
            (!nearest || nearer(j, *nearest)))
          nearest = j;
      if (!nearest) continue;
      nearest = line_head_of(*nearest, d);
      if (const auto left = left_head_at(d)) nearest = *left;
      // A dot drawn twice at one place is two heads' dots in one space (two
      // voices' notes a third apart on the lines around it, as MuseScore
      // sets them): the copy is the other head's.
      const auto drawn_twice = [&] {
        return std::any_of(dots.begin(), dots.end(), [&](std::size_t j) {
          const StaffSymbol& o = symbols[j];
          return &o != &d && std::fabs(o.x - d.x) < 0.1f * s && std::fabs(o.y - d.y) < 0.1f * s;
        });
      };
      const auto beside_copy = [&] {
        return std::any_of(heads.begin(), heads.end(), [&](std::size_t h) {
          return h < symbols.size() && in_reach(h, d.x) && std::fabs(symbols[h].y - d.y) < 0.75f * s;
        });
      };
      if (!contains(heads, *nearest) && !stacked_unison_dot(symbols, dots, heads, *nearest, d, s) &&
          !(drawn_twice() && beside_copy()))
        continue;
      if (rest_dot_beside(symbols, rests, c.geometry, symbols[*nearest], d, s)) continue;
      // On a second reading a rest drawn over the head takes the dot.
      if (c.dots_to_line_heads && std::any_of(rests.begin(), rests.end(), [&](std::size_t k) {
            return rest_over_head(symbols[*nearest], symbols[k].right(), symbols[k].y, s);
          }))
        continue;
    } else {
      // A head beside the rest takes the dot unless another dot is nearer
      // it or the dot stands on the rest's side of it (`rest_side_dot`).
      const float rest_y = ys.empty() ? d.y : ys.front();
      const bool taken = std::any_of(staff_heads.begin(), staff_heads.end(), [&](std::size_t j) {
        const StaffSymbol& h = symbols[j];
        if (!in_window(h, d.x, s) || !(h.right() > right - 0.3f * s) || !(std::fabs(h.y - d.y) < 0.6f * s))
          return false;
        if (rest_side_dot(c.geometry, h, d, rest_y, s)) return false;
        if (c.dots_to_line_heads && rest_over_head(h, right, rest_y, s)) return false;
        // Two dots at nearly one place after a rest drawn over a head are a
        // dot of each (MuseScore sets both voices' dots so).
        if (rest_over_head(h, right, rest_y, s) && std::any_of(dots.begin(), dots.end(), [&](std::size_t k) {
              const StaffSymbol& o = symbols[k];
              return &o != &d && std::fabs(o.x - d.x) < 0.3f * s && std::fabs(o.y - d.y) < 0.1f * s;
            }))
          return false;
        return !std::any_of(dots.begin(), dots.end(), [&](std::size_t k) {
          const StaffSymbol& o = symbols[k];
          return &o != &d && in_window(h, o.x, s) && std::fabs(o.y - h.y) < std::fabs(d.y - h.y);
        });
      });
      if (taken) continue;
    }
    bool articulation = false;
    for (std::size_t j : staff_heads) {
      const StaffSymbol& h = symbols[j];
      const float dy = std::fabs(h.y - d.y);
      articulation = !contains(heads, j) && h.x > right + 0.5f * s &&
                     std::fabs(h.centre_x() - d.centre_x()) < 0.3f * s && dy > 0.6f * s && dy < 2 * s;
      if (articulation) break;
    }
    if (articulation) continue;
    xs.push_back({d.x, d.y});
    // A flag beside the head pushes the dots right, the second of two past
    // the window: it follows the first at its height, a dot's gap away.
    for (std::size_t j : dots) {
      const StaffSymbol& o = symbols[j];
      if (!(o.x < right + 2 * s) && std::fabs(o.y - d.y) < 0.1f * s && o.x - d.x > 0.5f * s && o.x - d.x < 1.2f * s)
        xs.push_back({o.x, o.y});
    }
  }
  base::sort_stable(xs.begin(), xs.end(),
                    [](const PagePoint& a, const PagePoint& b) { return std::strong_order(a.x, b.x) < 0; });
  // A second dot stands right of the first at its height: a dot a space
  // above or below it, a little to the side, is another head's (two voices'
  // dots stacked beside a unison).
  std::uint8_t kept = 0;
  std::optional<PagePoint> last;
  for (const PagePoint& p : xs) {
    if (last && (std::fabs(p.x - last->x) < 0.3f * s || std::fabs(p.y - last->y) > 0.5f * s)) continue;
    last = p;
    if (++kept == 3) break;
  }
  return kept;
}

bool beam_touches_stem(const StemView& stem, std::size_t beam, std::span<const BeamLine> beams,
                       std::span<const std::size_t> at_ends, std::span<const StemLine> usable, float s,
                       bool short_beamed_stems, bool all_half) {
  const BeamLine& b = beams[beam];
  // The beams that may stand at the stem's tip, by their indices.
  const auto any_at_ends = [&](auto&& test) {
    return std::any_of(at_ends.begin(), at_ends.end(), [&](std::size_t o) { return test(beams[o]); });
  };
  const float x = stem.line.x, tip = stem.tip();
  if (!b.spans(x)) return false;
  const float d = b.y_at(x);
  const bool in_zone = stem.up ? stem.line.top - 0.5f * s < d && d < stem.line.top + 3.5f * s
                               : stem.line.bottom - 3.5f * s < d && d < stem.line.bottom + 0.5f * s;
  if (!in_zone) return false;
  // A stem that runs on through the beam and out past its far side does not
  // end at it (another staff's beam crossing a stem), unless a beam of its
  // own lies at its tip.
  const auto past = [&](const BeamLine& o) {
    const float y = o.y_at(std::clamp(x, std::fmin(o.x0, o.x1), std::fmax(o.x0, o.x1)));
    return (stem.up ? y - tip : tip - y) - 0.5f * o.thickness;
  };
  if (past(b) > 0.2f * s && !any_at_ends([&](const BeamLine& o) {
        return o.spans(x) && std::fabs(o.y_at(x) - tip) < 0.5f * s && past(o) <= 0.2f * s;
      }))
    return false;
  const auto tremolo = [&] { return b.x1 - b.x0 <= 1.8f * s && std::fabs((b.x0 + b.x1) / 2 - x) < 0.15f * s; };
  const auto neighbours = [&](auto&& test) {
    return std::any_of(usable.begin(), usable.end(), [&](const StemLine& o) {
      return other_stem(o, stem.line) && std::fabs(o.x - x) < 0.1f * s && test(o);
    });
  };
  const bool twin_at_tip = any_at_ends([&](const BeamLine& o) {
    return o.spans(x) && std::fabs(o.y_at(x) - tip) < 0.5f * s && std::fabs(o.x0 - b.x0) < 0.1f * s &&
           std::fabs(o.x1 - b.x1) < 0.1f * s;
  });
  if (!twin_at_tip) {
    std::optional<float> u;
    if (short_beamed_stems) u = 0.45f;
    else if (all_half) u = 0.5f;
    if (u && std::fabs(d - tip) >= 0.5f * s &&
        neighbours([&](const StemLine& o) { return std::fabs((stem.up ? o.top : o.bottom) - d) < *u * s; }))
      return false;
    if (!short_beamed_stems) return !tremolo();
  } else if (!short_beamed_stems) {
    return !tremolo();
  }
  const bool beyond = stem.up ? tip - d >= 0.45f * s : d - tip >= 0.45f * s;
  if (beyond && neighbours([&](const StemLine& o) { return stem.up ? o.top < d : o.bottom > d; })) return false;
  return !tremolo();
}

namespace {

class StemChordReader {
 public:
  StemChordReader(const StemChordInput& in, std::span<std::uint8_t> claimed, std::vector<CulpritMark>& marks)
      : in_(in), s_(in.geometry.space), claimed_(claimed), marks_(marks) {}

  StemChords run() {
    // Each stem's heads and the staff's flags, found in one walk over the
    // symbols rather than one walk a stem.
    stem_heads_.resize(in_.stems.size());
    for (std::size_t i = 0; i < in_.symbols.size() && i < in_.stem_of.size(); ++i)
      if (in_.stem_of[i] && *in_.stem_of[i] < stem_heads_.size()) stem_heads_[*in_.stem_of[i]].push_back(i);
    flags_.clear();
    for (std::size_t i = 0; i < in_.symbols.size(); ++i)
      if (sym(i).symbol.kind == SymbolKind::Flag) flags_.push_back(i);
    find_near_beams();
    // A stem makes one event at most.
    out_.events.reserve(in_.stems.size());
    out_.dots.reserve(in_.stems.size());
    out_.beam_links.reserve(in_.stems.size());
    for (std::size_t k = 0; k < in_.stems.size(); ++k) read(k);
    return std::move(out_);
  }

 private:
  const StaffSymbol& sym(std::size_t i) const { return in_.symbols[i]; }

  float previous_bar_line(float x) const {
    float start = in_.geometry.x0;
    for (float b : in_.bar_xs)
      if (b < x) start = std::max(start == in_.geometry.x0 ? b : start, b);
    return start;
  }

  // Each stem is read once: its list of heads is handed over.
  HeadList heads_of(std::size_t k) {
    HeadList heads = std::move(stem_heads_[k]);
    if (!in_.parenthesised) return heads;
    heads.erase_if([&](std::size_t h) {
      if (!in_.parenthesised->contains(h)) return false;
      const float start = previous_bar_line(sym(h).x), end = sym(h).x - 0.5f * s_;
      return std::any_of(in_.symbols.begin(), in_.symbols.end(),
                         [&](const StaffSymbol& n) { return is_notehead(n.symbol) && start < n.x && n.x < end; });
    });
    return heads;
  }

  bool beam_at(float x, float y) const {
    return std::any_of(in_.beams.begin(), in_.beams.end(),
                       [&](const BeamLine& b) { return b.spans(x) && std::fabs(b.y_at(x) - y) < 0.5f * s_; });
  }

  bool direction_up(const StemLine& stem, std::span<const std::size_t> heads) const {
    const auto near = [&](float end) {
      return std::any_of(heads.begin(), heads.end(),
                         [&](std::size_t h) { return std::fabs(sym(h).y - end) < 0.7f * s_; });
    };
    const bool at_top = near(stem.top), at_bottom = near(stem.bottom);
    if (at_bottom && !at_top) return true;
    if (at_top && !at_bottom) return false;
    if (!at_top && !at_bottom && !in_.beams.empty()) {
      const bool beam_top = beam_at(stem.x, stem.top), beam_bottom = beam_at(stem.x, stem.bottom);
      if (beam_top && !beam_bottom) return true;
      if (beam_bottom && !beam_top) return false;
    }
    return std::any_of(heads.begin(), heads.end(),
                       [&](std::size_t h) { return std::fabs(sym(h).right() - stem.x) < 0.35f * s_; });
  }

  std::uint8_t flags_of(const StemView& stem) const {
    std::uint8_t flags = 0;
    for (std::size_t i : flags_) {
      const StaffSymbol& f = sym(i);
      const float to_tip = std::fabs(f.y - stem.tip());
      if (in_.short_beamed_stems && !in_.stems.empty()) {
        const bool nearer_stem = std::any_of(in_.stems.begin(), in_.stems.end(), [&](const StemLine& o) {
          if (!other_stem(o, stem.line) || !(std::fabs(o.x - stem.line.x) < 0.1f * s_)) return false;
          const float d = std::fabs((stem.up ? o.top : o.bottom) - f.y);
          return d < to_tip - 0.1f * s_ && d < 1.5f * s_;
        });
        if (nearer_stem) continue;
      }
      if (std::fabs(f.x - stem.line.x) < 0.6f * s_ &&
          (to_tip < 1.5f * s_ || std::fabs(f.y - stem.head_end()) < 0.3f * s_))
        flags = std::max(flags, f.symbol.number);
    }
    return flags;
  }

  // The beams that may touch a stem of the staff, in page order: a beam
  // touches a stem only at a height from half a space beyond its tip to
  // three and a half spaces in from it (`beam_touches_stem`), so one whose
  // heights over its reach lie wholly outside those of every stem (the
  // other staves' beams) touches none. Nor does it come within half a space
  // of a stem's end (a beam's height over its reach lies between those at
  // its two ends), so the other beams a stem's test looks at are these too.
  void find_near_beams() {
    float top = std::numeric_limits<float>::infinity(), bottom = -top;
    for (const StemLine& k : in_.stems) {
      top = std::fmin(top, std::fmin(k.top, k.bottom - 3.5f * s_));
      bottom = std::fmax(bottom, std::fmax(k.bottom, k.top + 3.5f * s_));
    }
    top -= s_, bottom += s_;
    near_beams_.clear();
    near_beams_.reserve(in_.beams.size());
    for (std::size_t b = 0; b < in_.beams.size(); ++b) {
      const BeamLine& beam = in_.beams[b];
      const float a = beam.y_at(beam.x0 - 0.5f), z = beam.y_at(beam.x1 + 0.5f);
      if (!(std::fmax(a, z) < top || std::fmin(a, z) > bottom)) near_beams_.push_back(b);
    }
  }

  void touching_beams(const StemView& stem, bool all_half, std::vector<std::size_t>& out) const {
    out.clear();
    // Most of the staff's beams are nowhere over the stem: they are passed
    // over here, before the full test.
    const std::span<const BeamLine> beams = in_.beams;
    const float x = stem.line.x;
    for (std::size_t b : near_beams_)
      if (beams[b].spans(x) &&
          beam_touches_stem(stem, b, beams, near_beams_, in_.stems, s_, in_.short_beamed_stems, all_half))
        out.push_back(b);
    stacked_beams(stem, out);
  }

  // Beams of a long stack (a 256th's six, a 1024th's eight) reach further
  // from the stem's tip than its first few: each beam the stem runs through
  // that lies on from the stack's far end by the stack's own step, in the
  // stack's thickness, is one of them.
  void stacked_beams(const StemView& stem, std::vector<std::size_t>& out) const {
    if (out.size() < 4) return;
    const std::span<const BeamLine> beams = in_.beams;
    const float x = stem.line.x, tip = stem.tip();
    const auto from_tip = [&](std::size_t b) { return std::fabs(beams[b].y_at(x) - tip); };
    std::vector<float> d;
    for (std::size_t b : out) d.push_back(from_tip(b));
    std::sort(d.begin(), d.end());
    const float step = (d.back() - d.front()) / static_cast<float>(d.size() - 1);
    if (!(step > 0.5f * s_ && step < 1.2f * s_)) return;
    for (std::size_t k = 1; k < d.size(); ++k)
      if (std::fabs(d[k] - d[k - 1] - step) > 0.15f * s_) return;
    const float thickness = beams[out.front()].thickness;
    float far = d.back();
    for (bool grew = true; grew && out.size() < 8;) {
      grew = false;
      for (std::size_t b : near_beams_) {
        const float y = beams[b].y_at(x);
        if (!beams[b].spans(x) || std::find(out.begin(), out.end(), b) != out.end() ||
            !(stem.line.top - 0.1f * s_ <= y && y <= stem.line.bottom + 0.1f * s_) ||
            std::fabs(beams[b].thickness - thickness) > 0.1f * s_ || std::fabs(from_tip(b) - far - step) > 0.15f * s_)
          continue;
        out.push_back(b);
        far = from_tip(b);
        grew = true;
      }
    }
  }

  std::uint8_t beam_count(const StemView& stem, const std::vector<std::size_t>& touching,
                          std::span<const std::size_t> heads) {
    std::vector<std::pair<float, float>>& ys = beam_ys_;  // each beam's height at the stem, and its thickness
    ys.clear();
    for (std::size_t b : touching) ys.emplace_back(in_.beams[b].y_at(stem.line.x), in_.beams[b].thickness);
    const float tip = stem.tip();
    base::sort_stable(ys.begin(), ys.end(), [&](const auto& a, const auto& b) {
      return std::fabs(a.first - tip) < std::fabs(b.first - tip);
    });
    float tallest = 0;
    for (std::size_t h : heads) tallest = std::max(tallest, sym(h).height);
    const float f = std::clamp(tallest / (4 * s_), 0.5f, 1.0f);
    // Two beams stand apart by a share of a space, or, for beams thinner
    // than a staff of this size draws them (a voice set smaller, whose beams
    // abcm2ps sets closer than their thickness), by most of their own
    // thickness: one beam drawn in pieces lies within a fraction of it.
    const auto apart = [&](const std::pair<float, float>& a, const std::pair<float, float>& b) {
      const float thinner = std::fmin(a.second, b.second);
      const bool small = thinner > 0.2f * s_ && thinner < 0.42f * s_;  // a staff's own beams: half a space
      const float by_thickness = small ? 0.75f * thinner : std::numeric_limits<float>::infinity();
      return std::fabs(a.first - b.first) >= std::fmin(0.55f * f * s_, by_thickness);
    };
    std::uint8_t kept = 0;
    std::optional<std::pair<float, float>> last;
    for (const auto& y : ys) {
      if (last && !apart(y, *last)) continue;
      last = y;
      ++kept;
    }
    return kept;
  }

  std::optional<std::size_t> tuplet_of(const StemView& stem, bool all_half) const {
    for (std::size_t t = 0; t < in_.tuplets.size(); ++t) {
      const TupletMark* m = in_.tuplets[t];
      const auto beam = m ? m->group() : std::nullopt;
      if (!beam || *beam >= in_.beams.size()) continue;
      if (!beam_touches_stem(stem, *beam, in_.beams, near_beams_, in_.stems, s_, in_.short_beamed_stems, all_half))
        continue;
      if (m->from_x - 0.25f * s_ <= stem.line.x && stem.line.x <= m->to_x + 0.25f * s_) return t;
    }
    return std::nullopt;
  }

  bool has_half_twin(std::size_t h) const {
    for (std::size_t j = 0; j < in_.symbols.size(); ++j) {
      const StaffSymbol& o = sym(j);
      if (j == h || o.symbol != GlyphSymbol::head_of(HeadKind::Half)) continue;
      if (!(std::fabs(o.x - sym(h).x) < 0.1f * s_ && std::fabs(o.y - sym(h).y) < 0.1f * s_)) continue;
      if (j < in_.stem_of.size() && in_.stem_of[j] && in_.stem_of[j] != in_.stem_of[h]) return true;
    }
    return false;
  }

  void mark_heads(std::span<const std::size_t> heads, float x, Culprit c) {
    for (std::size_t h : heads) marks_.push_back({x, c, PagePoint{sym(h).centre_x(), sym(h).y}});
  }

  void read(std::size_t k) {
    const StemLine& line = in_.stems[k];
    HeadList heads = heads_of(k);
    if (heads.empty()) return;
    const StemView stem{line, direction_up(line, heads)};

    // The kinds of the sounding heads, else of all of them, as a set of
    // bits (the last for a kind past the known ones, which no list holds).
    const auto bit = [](HeadKind kind) {
      const unsigned v = static_cast<unsigned>(kind);
      return v < 31 ? 1u << v : 1u << 31;
    };
    std::uint32_t kinds = 0;
    bool any_sounding = false;
    for (std::size_t h : heads)
      if (!in_.parenthesised || !in_.parenthesised->contains(h)) {
        any_sounding = true;
        if (sym(h).symbol.kind == SymbolKind::Head) kinds |= bit(sym(h).symbol.head);
      }
    if (!any_sounding)
      for (std::size_t h : heads)
        if (sym(h).symbol.kind == SymbolKind::Head) kinds |= bit(sym(h).symbol.head);
    const auto all = [&](std::initializer_list<HeadKind> allowed) {
      std::uint32_t in = 0;
      for (HeadKind kind : allowed) in |= bit(kind);
      return (kinds & ~in) == 0;
    };
    enum class Base { None, Quarter, Half };
    Base base = Base::None;
    if (kinds == 0 || all({HeadKind::Black, HeadKind::BlackDiamond})) base = Base::Quarter;
    else if (all({HeadKind::Half, HeadKind::HollowDiamond, HeadKind::Hollow})) base = Base::Half;
    const bool all_half = all({HeadKind::Half});

    const std::uint8_t flags = flags_of(stem);
    std::vector<std::size_t>& touching = touching_;
    touching_beams(stem, all_half, touching);
    const std::uint8_t beams = beam_count(stem, touching, heads);
    const std::optional<std::size_t> tuplet = tuplet_of(stem, all_half);
    const std::uint32_t n = std::max(flags, beams);

    Frac value;
    if ((kinds & bit(HeadKind::Diamond)) != 0) {
      mark_heads(heads, line.x, Culprit::Harmonic);
      value = note_value(n);
    } else if (heads.size() == 1 && sym(heads[0]).symbol == GlyphSymbol::head_of(HeadKind::Half) && n > 0 &&
               has_half_twin(heads[0])) {
      value = note_value(n);
    } else if (base == Base::Quarter) {
      value = note_value(n);
    } else if (base == Base::Half && n == 0) {
      value = Frac{1, 2};
    } else if (base == Base::Half && all({HeadKind::HollowDiamond})) {
      value = note_value(n);
    } else {
      mark_heads(heads, line.x, Culprit::UnreadNote);
      return;
    }

    float right = -std::numeric_limits<float>::max();
    std::vector<float>& ys = head_ys_;
    ys.clear();
    for (std::size_t h : heads) {
      if (h < claimed_.size()) claimed_[h] = 1;
      right = std::max(right, sym(h).right());
      ys.push_back(sym(h).y);
    }
    const DotContext dc{in_.symbols,
                        in_.geometry,
                        in_.bar_xs,
                        in_.merged_strokes,
                        in_.dots_to_line_heads,
                        &dot_edges_,
                        in_.dots_to_left_heads,
                        static_cast<std::int8_t>(stem.up ? 1 : -1)};
    const std::uint8_t dots = count_dots(dc, right, ys, heads);
    const Frac with_dots = dotted_value(value, dots);

    ChordEvent e;
    e.dur = with_dots;
    e.flags = std::min<std::uint8_t>(flags, 8);
    e.beams = std::min<std::uint8_t>(beams, 8);
    e.dots = dots;
    float sum = 0;
    for (std::size_t h : heads) sum += sym(h).centre_x();
    e.x = sum / static_cast<float>(heads.size());
    e.up = stem.up ? Stem::Up : Stem::Down;
    const std::size_t index = out_.events.size();

    bool split = false;
    if (dots > 0) {
      std::vector<std::size_t> with_dot, without_dot;
      for (std::size_t h : heads) {
        // The staff's dots were listed by the count just made.
        const bool has = std::any_of(dot_edges_.dots.begin(), dot_edges_.dots.end(), [&](std::size_t dot) {
          const StaffSymbol& d = sym(dot);
          return right - 0.1f * s_ < d.x && d.x < right + 2 * s_ && std::fabs(d.y - sym(h).y) <= 1.25f * s_;
        });
        (has ? with_dot : without_dot).push_back(h);
      }
      const bool below = std::all_of(with_dot.begin(), with_dot.end(), [&](std::size_t a) {
        return std::all_of(without_dot.begin(), without_dot.end(),
                           [&](std::size_t b) { return sym(a).y - sym(b).y > 1.5f * s_; });
      });
      if (!with_dot.empty() && !without_dot.empty() && below) {
        ChordPart part{with_dot, with_dots, 0, e.flags, e.beams, dots, e.x, e.up};
        ChordPart plain{without_dot, value, 0, e.flags, e.beams, 0, e.x, e.up};
        out_.splits.push_back({index, std::move(part), std::move(plain)});
        split = true;
      }
    }
    if (tuplet) {
      out_.tuplet_links.push_back({index, *tuplet});
    } else if (!touching.empty()) {
      std::size_t longest = touching[0];
      for (std::size_t b : touching)
        if (in_.beams[b].x1 - in_.beams[b].x0 >= in_.beams[longest].x1 - in_.beams[longest].x0) longest = b;
      out_.beam_links.push_back({index, longest});
    }
    e.heads = std::move(heads);
    out_.events.push_back(std::move(e));
    out_.dots.push_back(split ? 0 : dots);
  }

  const StemChordInput& in_;
  float s_;
  std::span<std::uint8_t> claimed_;
  std::vector<CulpritMark>& marks_;
  StemChords out_;
  std::vector<HeadList> stem_heads_;  // per stem, in symbol order
  // The walk's lists, in room the thread keeps from staff to staff; those of
  // the stem being read kept from stem to stem.
  struct Lists {
    std::vector<std::size_t> flags;       // the flags among the symbols
    std::vector<std::size_t> near_beams;  // see find_near_beams
    std::vector<std::size_t> touching;
    std::vector<std::pair<float, float>> beam_ys;
    std::vector<float> head_ys;
  };
  base::ThreadRoom<Lists> lists_;
  std::vector<std::size_t>& flags_ = lists_->flags;
  std::vector<std::size_t>& near_beams_ = lists_->near_beams;
  std::vector<std::size_t>& touching_ = lists_->touching;
  std::vector<std::pair<float, float>>& beam_ys_ = lists_->beam_ys;
  std::vector<float>& head_ys_ = lists_->head_ys;
  DotEdges dot_edges_;  // of the staff's heads, for every stem's dots
};

}  // namespace

StemChords read_stems(const StemChordInput& in, std::span<std::uint8_t> claimed, std::vector<CulpritMark>& marks) {
  return StemChordReader(in, claimed, marks).run();
}

void settle_shared_heads(const StemChordInput& in, StemChords& chords) {
  const float s = in.geometry.space;
  move_shared_dot(chords.events, chords.dots, in.symbols, s, in.shared_heads_of_one_value, in.shared_head);
  if (const std::optional<Stem> up = hollow_quarter_stem(in.shared_head)) {
    std::vector<std::pair<float, float>> spans;
    for (const TupletMark* m : in.tuplets)
      if (m) spans.emplace_back(std::fmin(m->from_x, m->to_x), std::fmax(m->from_x, m->to_x));
    read_hollow_quarter(chords.events, in.symbols, s, *up, spans);
  }
}

StemChords read_stem_chords(const StemChordInput& in, std::span<std::uint8_t> claimed,
                            std::vector<CulpritMark>& marks) {
  StemChords chords = read_stems(in, claimed, marks);
  settle_shared_heads(in, chords);
  return chords;
}

}  // namespace tolvarine::score_reader
