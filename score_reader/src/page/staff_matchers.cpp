/*
 * Works out a symbol's staff from the things drawn near it, in points, and hands back a proposed
 * change or nothing; the page itself is not altered. The stem matchers look for a vertical stroke
 * at the symbol and read the staff off the heads on that stroke, while the others go by the
 * nearest head beside an accidental or dot, or near a rest. StemLookup and HeadRows sort strokes
 * and heads into CoordinateCells to narrow a search. They may return too many candidates, so the
 * exact distance test is repeated on what they return, and indices stay in page order because that
 * order settles ties.
 */
#include "page/staff_matchers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tolvarine::score_reader {
namespace {

struct Stroke {
  float x, lo, hi;  // points, lo the upper end
};

// Holds a glyph's two sides but a single y, so tests of height work with a tolerance around that y
// and not with an overlap.
struct Box {
  float x0, x1, y;
};

std::optional<Box> box_of(const PagePass& pass, const PageSymbol& s) {
  const TextGlyph* g = pass.glyph_of(s);
  if (!g) return std::nullopt;
  const float w = pass.page_size[0], h = pass.page_size[1];
  return Box{g->x * w, (g->x + g->extent) * w, g->y * h};
}

// A line may run either way, so its ends are ordered here; y grows down the page, which makes the
// smaller one the upper end.
Stroke stroke_of(const PagePass& pass, const VerticalLine& v) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  return {v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h};
}

// The box widened by 0.2s holds the stem's x, the stem widened by 0.6s
// holds the y.
bool on_stem(const Box& b, const Stroke& v, float s) {
  return b.x0 - 0.2f * s < v.x && v.x < b.x1 + 0.2f * s && v.lo - 0.6f * s < b.y && b.y < v.hi + 0.6f * s;
}

// Takes the first stroke in page order that fits, not the nearest. With s = 5 a stroke must be
// longer than 15 points, so shorter marks crossing the head do not count as its stem.
std::optional<Stroke> stem_through(const PagePass& pass, const Box& b, float s) {
  for (const VerticalLine& line : pass.primitives->vertical_lines) {
    const Stroke v = stroke_of(pass, line);
    if (on_stem(b, v, s) && v.hi - v.lo > 3 * s) return v;
  }
  return std::nullopt;
}

// A head without a staff with the stem through it.
struct UnplacedHead {
  Box box;
  Stroke stem;
};
std::optional<UnplacedHead> unplaced_head_on_stem(const PagePass& pass, std::size_t i, float s) {
  // The primitives are tested here because stem_through reads them without a test of its own.
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& head = pass.symbols[i];
  const auto b = box_of(pass, head);
  if (head.symbol.kind != SymbolKind::Head || head.staff || !b) return std::nullopt;
  const auto stem = stem_through(pass, *b, s);
  if (!stem) return std::nullopt;
  return UnplacedHead{*b, *stem};
}

}  // namespace

std::optional<StaffChange> staff_from_stemmed_head(const PagePass& pass, std::size_t i, float s) {
  const auto head = unplaced_head_on_stem(pass, i, s);
  if (!head) return std::nullopt;
  const auto& [b, stem] = *head;
  for (const PageSymbol& other : pass.symbols) {
    // The staff index is checked against the page's staves before it is used to index them below.
    if (other.symbol.kind != SymbolKind::Head || !other.staff || *other.staff >= pass.staves.size()) continue;
    const auto ob = box_of(pass, other);
    if (!ob || !on_stem(*ob, stem, s)) continue;
    const StaffLines& staff = pass.staves[*other.staff];
    // The first placed head on the stem decides: if its staff is too far from the unplaced head,
    // the search ends without trying further heads. The limit uses that staff's own line distance,
    // not the caller's s; at 5 points a space it is 41 points.
    if (staff_band_distance(staff, b.y) <= 8.2f * staff.space) return StaffChange{i, other.staff};
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<StaffChange> staff_from_lost_head(const PagePass& pass, std::size_t i, float s) {
  const auto head = unplaced_head_on_stem(pass, i, s);
  if (!head) return std::nullopt;
  for (const PageSymbol& other : pass.symbols) {
    if (other.symbol.kind != SymbolKind::LostHead) continue;
    const auto ob = box_of(pass, other);
    if (!ob || !on_stem(*ob, head->stem, s)) continue;
    // Here too the first match decides: a lost head on the stem that has no staff itself ends the
    // search with no answer.
    if (other.staff) return StaffChange{i, other.staff};
    return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The page's strokes and heads by x, for the matchers that look along
// stems: a search takes the ones that may lie near an x and tests them as a
// scan of the page would, in the page's order. Those whose x is not a
// finite number, or a head whose box ends left of where it starts, are
// tested by every search; where the unit is not a positive length, or the
// lookup is made for a search or two (not worth the sorting), everything is.
class StemLookup {
 public:
  // Keeps a reference to the pass, which must outlive the lookup and keep its symbols and lines
  // unchanged, since the cells hold indices into them.
  StemLookup(const PagePass& pass, float s, bool indexed = true) : pass_(pass), s_(s) {
    indexed_ = indexed && s > 0 && std::isfinite(s) && pass.primitives &&
               pass.primitives->vertical_lines.size() < std::numeric_limits<std::uint32_t>::max() &&
               pass.symbols.size() < std::numeric_limits<std::uint32_t>::max();
    if (!indexed_) return;
    std::vector<std::pair<float, std::uint32_t>> keyed;
    const auto& lines = pass.primitives->vertical_lines;
    // A stroke without a finite x gets no key. An indexed search has a finite x, so the flag's
    // distance test would refuse such a stroke anyway.
    for (std::uint32_t k = 0; k < lines.size(); ++k)
      if (const Stroke v = stroke_of(pass, lines[k]); std::isfinite(v.x)) keyed.emplace_back(v.x, k);
    // The keys were added with k rising, so the indices within a cell rise too; first_stroke's
    // early break relies on that.
    strokes_.build(keyed, s);
    keyed.clear();
    for (std::uint32_t k = 0; k < pass.symbols.size(); ++k) {
      if (pass.symbols[k].symbol.kind != SymbolKind::Head) continue;
      const auto b = box_of(pass, pass.symbols[k]);
      if (!b) continue;
      if (std::isfinite(b->x0) && std::isfinite(b->x1) && b->x1 >= b->x0) {
        keyed.emplace_back(b->x0, k);
        // Heads are keyed by their left edge, so a search has to start this much further left to
        // meet a wide head that begins before x and still reaches it.
        widest_ = std::max(widest_, b->x1 - b->x0);
      } else {
        other_heads_.push_back(k);
      }
    }
    heads_.build(keyed, s);
  }

  // The first stroke in the page's order within `reach` of x (or farther)
  // for which `fits` holds.
  template <class Fits>
  std::optional<Stroke> first_stroke(float x, float reach, Fits fits) const {
    // Read without a null test, also when nothing is indexed, so callers check the primitives
    // first.
    const auto& lines = pass_.primitives->vertical_lines;
    std::optional<std::size_t> first;
    if (!indexed_ || !std::isfinite(x) || !std::isfinite(reach)) {
      for (std::size_t k = 0; k < lines.size() && !first; ++k)
        if (fits(stroke_of(pass_, lines[k]))) first = k;
    } else {
      const float m = margin(x, reach);
      // Cells come by x, not in page order, so a later cell may hold an earlier stroke. With
      // stroke 7 found and a next cell of 3 and 9, 3 is still tested and replaces 7 if it fits,
      // while 9 ends that cell.
      strokes_.each_cell(x - m, x + m, [&](std::span<const std::uint32_t> cell) {
        for (const std::uint32_t k : cell) {
          if (first && k > *first) break;
          if (fits(stroke_of(pass_, lines[k]))) {
            first = k;
            break;
          }
        }
      });
    }
    if (!first) return std::nullopt;
    return stroke_of(pass_, lines[*first]);
  }

  // The heads whose box may reach within `reach` of x, in the page's order.
  void heads_near(float x, float reach, std::vector<std::size_t>& out) const {
    out.clear();
    if (!indexed_ || !std::isfinite(x) || !std::isfinite(reach)) {
      for (std::size_t k = 0; k < pass_.symbols.size(); ++k)
        if (pass_.symbols[k].symbol.kind == SymbolKind::Head) out.push_back(k);
      return;
    }
    const float m = margin(x, reach);
    // With x = 100, a margin of 1 and a widest head of 6, the cells are taken from 93, so a head
    // spanning 94.5 to 100.5 is found by its left edge.
    heads_.each_cell(x - m - widest_, x + m,
                     [&](std::span<const std::uint32_t> cell) { out.insert(out.end(), cell.begin(), cell.end()); });
    out.insert(out.end(), other_heads_.begin(), other_heads_.end());
    // Brings the heads, gathered by x and then the odd ones, back into page order.
    std::sort(out.begin(), out.end());
  }

  // The one staff of the heads on a stem: those at its head end or along it
  // (two heads drawn over each other on two staves make the stem's heads
  // untrusted; MuseScore draws a head two voices of a staff share twice).
  // None when they disagree, or no head on it has a staff.
  std::optional<std::size_t> staff_of_stem_heads(const Stroke& stem, float head_end) const {
    const PagePass& pass = pass_;
    const float s = s_;
    std::vector<std::size_t> near, on;
    // The reach equals the widening on_stem gives a box in x; a smaller one would lose heads that
    // on_stem accepts.
    heads_near(stem.x, 0.2f * s, near);
    for (const std::size_t k : near) {
      const auto b = box_of(pass, pass.symbols[k]);
      if (!b || !on_stem(*b, stem, s)) continue;
      // Drops heads just past the far end, which on_stem lets through. With s = 5, a stem from 100
      // to 120 and its head end at 120, a head at 122 stays and one at 98 goes.
      if (std::fabs(b->y - head_end) <= 0.6f * s || (stem.lo < b->y && b->y < stem.hi)) on.push_back(k);
    }
    for (std::size_t k : on) {
      // Not null, since box_of found this glyph in the loop above.
      const TextGlyph* a = pass.glyph_of(pass.symbols[k]);
      heads_near(a->x * pass.page_size[0], 0.1f * s, near);
      for (const std::size_t j : near) {
        const PageSymbol& other = pass.symbols[j];
        // Passes over the head itself and any symbol made from the same glyph.
        if (other.glyph == pass.symbols[k].glyph) continue;
        const TextGlyph* b = pass.glyph_of(other);
        // A second head within 0.1s both ways but with another staff, or with none where this one
        // has a staff, rejects the whole stem.
        if (b && std::fabs((a->x - b->x) * pass.page_size[0]) <= 0.1f * s &&
            std::fabs((a->y - b->y) * pass.page_size[1]) <= 0.1f * s && other.staff != pass.symbols[k].staff)
          return std::nullopt;
      }
    }
    std::optional<std::size_t> staff;
    for (std::size_t k : on) {
      const auto& hs = pass.symbols[k].staff;
      // Heads without a staff do not vote: none, 1, 1 gives 1, while 1, 2 gives no answer.
      if (!hs) continue;
      if (staff && *staff != *hs) return std::nullopt;
      staff = hs;
    }
    return staff;
  }

 private:
  // How far from x a search looks: past the reach by more than the
  // rounding of any sum of the numbers compared.
  float margin(float x, float reach) const { return reach + 0.05f * s_ + 1e-3f * (1 + std::fabs(x)); }

  const PagePass& pass_;
  float s_;
  bool indexed_ = false;
  CoordinateCells strokes_, heads_;  // by a stroke's x, a head's left edge
  std::vector<std::size_t> other_heads_;
  float widest_ = 0;
};

std::optional<StaffChange> flag_staff(const PagePass& pass, std::size_t i, const StemLookup& lookup, float s) {
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& flag = pass.symbols[i];
  if (flag.symbol.kind != SymbolKind::Flag) return std::nullopt;
  const TextGlyph* g = pass.glyph_of(flag);
  if (!g) return std::nullopt;
  const float fx = g->x * pass.page_size[0], fy = g->y * pass.page_size[1];
  const bool up = flag.symbol.up;
  // The reach passed must not be less than the x tolerance tested inside. An up flag sits at the
  // stem's upper end, so its heads are then looked for at the lower end, and the reverse for a
  // down flag.
  const std::optional<Stroke> stem = lookup.first_stroke(fx, 0.3f * s, [&](const Stroke& v) {
    return std::fabs(v.x - fx) <= 0.3f * s && v.hi - v.lo > 2 * s && std::fabs(fy - (up ? v.lo : v.hi)) <= 0.6f * s;
  });
  if (!stem) return std::nullopt;
  const std::optional<std::size_t> staff = lookup.staff_of_stem_heads(*stem, up ? stem->hi : stem->lo);
  // A flag already on that staff yields no change.
  if (!staff || flag.staff == staff) return std::nullopt;
  return StaffChange{i, staff};
}

}  // namespace

// A counting sort into cells. With no keys it returns early, and zero cells makes each_cell visit
// nothing.
void CoordinateCells::build(const std::vector<std::pair<float, std::uint32_t>>& keyed, float unit) {
  if (keyed.empty()) return;
  float to = keyed.front().first;
  from_ = to;
  for (const auto& [x, k] : keyed) from_ = std::min(from_, x), to = std::max(to, x);
  constexpr float kMostCells = 4096;
  const float span = to - from_;
  // Cells are a unit long unless that would make too many: a span of 800 with unit 5 gives 161
  // cells, a span of 8192 with unit 1 gets cells 2 long. A span that overflows puts everything in
  // one cell.
  cell_ = std::isfinite(span) ? std::max(unit, span / kMostCells) : 1;
  cells_ = std::isfinite(span) ? static_cast<std::size_t>(span / cell_) + 1 : 1;
  starts_.assign(cells_ + 1, 0);
  // Counts go one place up, so that the running sum turns them into start offsets: 2, 0 and 3
  // items give 0, 2, 2, 5, and cell c ends where c + 1 starts.
  for (const auto& [x, k] : keyed) ++starts_[cell_of(x) + 1];
  for (std::size_t c = 0; c < cells_; ++c) starts_[c + 1] += starts_[c];
  items_.resize(keyed.size());
  // A copy serves as the write positions, because starts_ must keep the offsets. Filling in key
  // order keeps each cell's indices rising.
  std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
  for (const auto& [x, k] : keyed) items_[fill[cell_of(x)]++] = k;
}

std::size_t CoordinateCells::cell_of(float x) const {
  const float c = (x - from_) / cell_;
  // Written as a negation so that NaN also lands in cell 0, along with anything left of the first
  // key.
  if (!(c > 0)) return 0;
  // Compared as floats before the cast, as casting a float too large for the integer type is
  // undefined. Needs at least one cell, or cells_ - 1 would wrap round.
  return c >= static_cast<float>(cells_ - 1) ? cells_ - 1 : static_cast<std::size_t>(c);
}

// Keeps a view of the heads, not a copy, so their storage must outlive this object.
HeadRows::HeadRows(std::span<const HeadSpan> heads, float unit) : heads_(heads) {
  indexed_ = unit > 0 && std::isfinite(unit) && heads.size() < std::numeric_limits<std::uint32_t>::max();
  if (!indexed_) return;
  std::vector<std::pair<float, std::uint32_t>> keyed;
  for (std::uint32_t k = 0; k < heads.size(); ++k)
    if (std::isfinite(heads[k].y)) keyed.emplace_back(heads[k].y, k);
  cells_.build(keyed, unit);
}

void HeadRows::near(float y, float reach, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (!indexed_ || !std::isfinite(y) || !std::isfinite(reach)) {
    for (std::uint32_t k = 0; k < heads_.size(); ++k) out.push_back(k);
    return;
  }
  // Looks a little wider than asked so that rounding loses no head: y = 400 and reach 3 give about
  // 3.55. Callers repeat the exact test.
  const float m = reach + 0.05f * std::fabs(reach) + 1e-3f * (1 + std::fabs(y));
  cells_.each_cell(y - m, y + m,
                   [&](std::span<const std::uint32_t> cell) { out.insert(out.end(), cell.begin(), cell.end()); });
  std::sort(out.begin(), out.end());
}

std::optional<StaffChange> flag_staff_from_stem(const PagePass& pass, std::size_t i, float s) {
  return flag_staff(pass, i, StemLookup(pass, s), s);
}

// Flags are all judged against the same unchanged pass, so one flag's change has no influence on
// the next, and one lookup serves them all.
std::vector<StaffChange> flag_staff_changes(const PagePass& pass, float s) {
  std::vector<StaffChange> out;
  if (!pass.primitives) return out;
  // Made for the page's first flag: most pages of some engravers have none.
  std::optional<StemLookup> lookup;
  for (std::size_t i = 0; i < pass.symbols.size(); ++i) {
    if (pass.symbols[i].symbol.kind != SymbolKind::Flag) continue;
    if (!lookup) lookup.emplace(pass, s);
    if (auto c = flag_staff(pass, i, *lookup, s)) out.push_back(*c);
  }
  return out;
}

std::optional<StaffChange> slash_staff_from_stem(const PagePass& pass, std::size_t i, float s) {
  if (i >= pass.symbols.size() || !pass.primitives) return std::nullopt;
  const PageSymbol& slash = pass.symbols[i];
  if (slash.symbol.kind != SymbolKind::GraceSlash) return std::nullopt;
  const auto b = box_of(pass, slash);
  if (!b) return std::nullopt;
  // The stem the slash crosses: the one whose x its box (widened by 0.3s)
  // spans, its height within the stem's.
  std::optional<Stroke> stem;
  for (const VerticalLine& line : pass.primitives->vertical_lines) {
    const Stroke v = stroke_of(pass, line);
    // A grace stem need only be longer than one s, where a flag's stem must exceed two.
    if (b->x0 - 0.3f * s < v.x && v.x < b->x1 + 0.3f * s && v.lo - 0.5f * s < b->y && b->y < v.hi + 0.5f * s &&
        v.hi - v.lo > s) {
      stem = v;
      break;
    }
  }
  if (!stem) return std::nullopt;
  // A grace note's stem carries its head at the end away from the slash.
  const float head_end = std::fabs(b->y - stem->lo) < std::fabs(b->y - stem->hi) ? stem->hi : stem->lo;
  // With the slash at 102 on a stem from 100 to 112, the head end is 112. The lookup is left
  // unindexed, as it serves this single query.
  const std::optional<std::size_t> staff = StemLookup(pass, s, false).staff_of_stem_heads(*stem, head_end);
  if (!staff || slash.staff == staff) return std::nullopt;
  return StaffChange{i, staff};
}

std::vector<HeadSpan> staff_head_spans(const PagePass& pass) {
  std::vector<HeadSpan> out;
  for (const PageSymbol& p : pass.symbols) {
    if (p.symbol.kind != SymbolKind::Head) continue;
    // Heads without a glyph are left out, so an index into this list is not a symbol index.
    if (const auto b = box_of(pass, p)) out.push_back({b->x0, b->x1, b->y, p.staff});
  }
  return out;
}

std::optional<StaffChange> staff_from_neighbour_head(const PagePass& pass, std::size_t i,
                                                     std::span<const HeadSpan> heads) {
  // The unit only sets the size of the cells and not which head is chosen. The rows are built anew
  // for this call; the other overload lets many symbols share them.
  return staff_from_neighbour_head(pass, i, HeadRows(heads, pass.staves.empty() ? 1 : pass.staves.front().space));
}

std::optional<StaffChange> staff_from_neighbour_head(const PagePass& pass, std::size_t i, const HeadRows& rows) {
  if (i >= pass.symbols.size()) return std::nullopt;
  const PageSymbol& p = pass.symbols[i];
  const bool accidental = p.symbol.kind == SymbolKind::Accidental;
  if (!accidental && p.symbol.kind != SymbolKind::Dot) return std::nullopt;
  const auto b = box_of(pass, p);
  if (!b) return std::nullopt;
  // A symbol without a staff is measured by the first staff's line distance.
  const std::size_t unit_staff = p.staff.value_or(0);
  if (unit_staff >= pass.staves.size()) return std::nullopt;
  const float s = pass.staves[unit_staff].space;
  const HeadSpan* best = nullptr;
  float best_gap = 0;
  // Kept between calls to reuse its memory; near() clears it first.
  thread_local std::vector<std::uint32_t> near;
  rows.near(b->y, 0.6f * s, near);
  for (const std::uint32_t k : near) {
    const HeadSpan& head = rows.heads()[k];
    if (!(std::fabs(head.y - b->y) < 0.6f * s)) continue;
    // An accidental stands left of its head and a dot right of it, so the gap is taken between the
    // facing sides. With s = 5 an accidental ending at 100 accepts heads starting between 99 and
    // 115, both ends excluded.
    const float gap = accidental ? head.x0 - b->x1 : b->x0 - head.x1;
    if (!(gap > -0.2f * s && gap < (accidental ? 3.0f : 2.5f) * s)) continue;
    const float nearness = std::min(std::fabs(head.x0 - b->x1), std::fabs(b->x0 - head.x1));
    // The strict comparison leaves a tie with the earlier head.
    if (!best || nearness < best_gap) best = &head, best_gap = nearness;
  }
  if (!best) return std::nullopt;
  if (best->staff) {
    if (p.staff == best->staff) return std::nullopt;
    return StaffChange{i, best->staff};
  }
  // The nearest head has no staff, so the symbol loses its own and stays with the head.
  if (p.staff) return StaffChange{i, std::nullopt};
  return std::nullopt;
}

std::optional<StaffChange> staff_from_voice_heads(const PagePass& pass, std::size_t i,
                                                  std::span<const HeadSpan> heads) {
  if (i >= pass.symbols.size()) return std::nullopt;
  const PageSymbol& p = pass.symbols[i];
  if (p.symbol.kind != SymbolKind::Rest || !p.staff || *p.staff >= pass.staves.size()) return std::nullopt;
  const auto b = box_of(pass, p);
  if (!b) return std::nullopt;
  const StaffLines& own = pass.staves[*p.staff];
  const float s = own.space, cx = (b->x0 + b->x1) / 2;
  const bool below = b->y > own.bottom + 3 * s;
  if (!below && !(b->y < own.top - 3 * s)) return std::nullopt;
  const HeadSpan* best = nullptr;
  // Heads of every staff compete here, so a nearer head on the rest's own staff, or one without a
  // staff, stops the move below.
  for (const HeadSpan& head : heads)
    if (head.x1 > cx - 4 * s && head.x0 < cx + 4 * s && (!best || std::fabs(head.y - b->y) < std::fabs(best->y - b->y)))
      best = &head;
  if (!best || !best->staff || best->staff == p.staff || *best->staff >= pass.staves.size() ||
      !(std::fabs(best->y - b->y) < 3 * s))
    return std::nullopt;
  const StaffLines& other = pass.staves[*best->staff];
  // The new staff must lie wholly on the side where the rest stands. With 5 points a space, own
  // bottom line at 100, the rest at 120 and its nearest head at 125, a staff whose top is at 140
  // takes the rest.
  if (below ? !(other.top > own.bottom) : !(other.bottom < own.top)) return std::nullopt;
  return StaffChange{i, best->staff};
}

}  // namespace tolvarine::score_reader
