#include "staff/tuplets.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "staff/list_ops.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// The ascending x values with every value closer than half a space to the
// last kept one left out.
std::vector<float> columns_of(std::vector<float> xs, float space) {
  base::sort_floats_total(xs);
  std::size_t kept = 0;  // the values kept, moved to the front
  for (const float x : xs)
    if (kept == 0 || !(std::fabs(x - xs[kept - 1]) < 0.5f * space)) xs[kept++] = x;
  xs.resize(kept);
  return xs;
}

bool power_of_two(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// The written values of the chords `chosen`, one per column (the shortest
// there: a longer one is the other voice's), added up, and the shortest.
struct ColumnValues {
  Frac sum{0, 1};
  std::optional<Frac> shortest;
  std::size_t columns = 0;
};
ColumnValues column_values(std::span<const ChordEvent> events, std::span<const std::size_t> chosen, float space) {
  std::vector<float> xs;
  xs.reserve(chosen.size());
  for (std::size_t i : chosen) xs.push_back(events[i].x);
  ColumnValues out;
  const std::vector<float> columns = columns_of(std::move(xs), space);
  out.columns = columns.size();
  for (float cx : columns) {
    std::optional<Frac> column;
    for (std::size_t i : chosen)
      if (std::fabs(events[i].x - cx) < 0.5f * space && (!column || frac_ops::less(events[i].dur, *column)))
        column = events[i].dur;
    if (!column) continue;
    out.sum = frac_ops::add(out.sum, *column);
    if (!out.shortest || frac_ops::less(*column, *out.shortest)) out.shortest = column;
  }
  return out;
}

// Written values that make the tuplet's count of one plain value (an
// eighth, two sixteenths and an eighth under a "3": three eighths).
bool count_of_one_value(Frac sum, std::uint32_t n) {
  if (n == 0) return false;
  const Frac each = frac_ops::div(sum, n);
  return each.num == 1 && power_of_two(each.den);
}

}  // namespace

Frac scale_by_ratio(Frac d, std::uint32_t normal, std::uint32_t actual) {
  if (actual == 0) return d;
  return frac_ops::mul(d, reduce_frac(normal, actual));
}

std::vector<BracketedPosition> apply_bracketed_tuplets(std::span<const TupletMark* const> tuplets,
                                                       std::span<const EventLink> tuplet_links,
                                                       std::vector<ChordEvent>& events, float space,
                                                       std::vector<CulpritMark>& marks) {
  std::vector<std::size_t> chords;  // a mark's, in room kept from mark to mark
  for (std::size_t m = 0; m < tuplets.size(); ++m) {
    const TupletMark* t = tuplets[m];
    if (!t || !t->group()) continue;
    chords.clear();
    for (const auto& [event, mark] : tuplet_links)
      if (mark == m && event < events.size()) chords.push_back(event);
    // More columns than the number (and fewer than twice it) fit where
    // their values make its count of one plain value.
    const ColumnValues values = column_values(events, chords, space);
    const std::size_t c = values.columns;
    const bool mixed = c > t->n && c < 2u * t->n && count_of_one_value(values.sum, t->n);
    const bool fits = (c == t->n || c == 2u * t->n || mixed) && t->valid();
    if (!fits) marks.push_back({t->cx, Culprit::Tuplet, std::nullopt});
    for (std::size_t i : chords) {
      if (fits) events[i].dur = scale_by_ratio(events[i].dur, t->m, t->n);
      events[i].numbered = 1;
    }
  }
  std::vector<BracketedPosition> positions;
  for (const auto& link : tuplet_links)
    if (link.first < events.size()) positions.push_back({events[link.first].x, events[link.first].up, link.second});
  return positions;
}

void take_rests_into_beamed_tuplets(std::span<const TupletMark* const> tuplets,
                                    std::vector<BracketedPosition>& bracketed, std::vector<ChordEvent>& events,
                                    float space) {
  const std::size_t linked = bracketed.size();
  std::vector<std::size_t> chords, rests;  // a mark's, in room kept from mark to mark
  for (std::size_t m = 0; m < tuplets.size(); ++m) {
    const TupletMark* t = tuplets[m];
    if (!t || !t->group() || !t->valid()) continue;
    chords.clear();
    for (std::size_t i = 0; i < events.size(); ++i)
      if (!events[i].is_rest() && events[i].numbered &&
          std::any_of(bracketed.begin(), bracketed.begin() + static_cast<std::ptrdiff_t>(linked),
                      [&](const BracketedPosition& b) {
                        return b.mark == m && b.up == events[i].up && std::fabs(b.x - events[i].x) < 0.1f;
                      }))
        chords.push_back(i);
    if (chords.empty()) continue;
    // Only chords scaled by their count (n columns, or 2n): their written
    // values are the scaled ones times n/m.
    const ColumnValues scaled = column_values(events, chords, space);
    if (scaled.columns != t->n && scaled.columns != 2u * t->n) continue;
    const Frac written = scale_by_ratio(scaled.sum, t->n, t->m);
    if (count_of_one_value(written, t->n)) continue;
    float lo = events[chords.front()].x, hi = lo;
    for (std::size_t i : chords) lo = std::fmin(lo, events[i].x), hi = std::fmax(hi, events[i].x);
    rests.clear();
    Frac with = written;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const ChordEvent& r = events[i];
      if (!r.is_rest() || r.numbered || !(lo + 0.5f * space < r.x && r.x < hi - 0.5f * space)) continue;
      const bool in_column = std::any_of(events.begin(), events.end(), [&](const ChordEvent& e) {
        return !e.is_rest() && std::fabs(e.x - r.x) < 0.5f * space;
      });
      if (in_column) continue;
      rests.push_back(i);
      with = frac_ops::add(with, r.dur);
    }
    if (rests.empty() || !count_of_one_value(with, t->n)) continue;
    for (std::size_t i : rests) {
      events[i].dur = scale_by_ratio(events[i].dur, t->m, t->n);
      events[i].numbered = 1;
      bracketed.push_back({events[i].x, events[i].up, m});
    }
  }
}

std::vector<ChordEvent> take_out_cue_chords(std::vector<ChordEvent>& events, StemChords& chords,
                                            std::span<const StaffSymbol> symbols, float typical_head_height) {
  std::vector<bool> small(events.size());
  bool any = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ChordEvent& e = events[i];
    if (e.is_rest()) continue;
    small[i] = std::any_of(e.heads->begin(), e.heads->end(), [&](std::size_t h) {
      return h < symbols.size() && symbols[h].height < 0.8f * typical_head_height;
    });
    any = any || small[i];
  }
  std::vector<ChordEvent> out;
  if (!any) return out;
  std::vector<std::optional<std::size_t>> new_index(events.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (!small[i]) new_index[i] = kept++;
  drop_removed_links(chords.beam_links, new_index);
  std::vector<DotSplit> splits;
  for (DotSplit& d : chords.splits)
    if (d.event < new_index.size() && new_index[d.event]) {
      d.event = *new_index[d.event];
      splits.push_back(std::move(d));
    }
  chords.splits = std::move(splits);
  std::vector<std::uint8_t> dots;
  for (std::size_t i = 0; i < chords.dots.size(); ++i)
    if (i >= small.size() || !small[i]) dots.push_back(chords.dots[i]);
  chords.dots = std::move(dots);
  take_out_flagged_events(events, small, out);
  return out;
}

void read_unwritten_tuplet_ratio(std::span<const TupletMark* const> tuplets, std::span<const ChordEvent> chords,
                                 BarRange bar, float s, MeasureOutcome& music,
                                 const std::function<MeasureOutcome(std::span<const ChordEvent* const>)>& read) {
  if (music || music.error() != Culprit::DoesNotFill) return;
  // The bar's tuplets of five notes or more whose number alone is written,
  // each with its chords; any other tuplet of the bar keeps its count.
  struct Group {
    const TupletMark* mark = nullptr;
    std::vector<std::size_t> chords;
    std::vector<std::uint32_t> counts;
    float spacing = 0;  // the room its chords take per whole note written
  };
  std::vector<Group> groups;
  std::vector<bool> taken(chords.size(), false);
  std::size_t combinations = 1;
  for (const TupletMark* t : tuplets) {
    if (!t || !bar.holds(t->cx) || !t->valid() || t->shown_ratio || t->n < 5) continue;
    Group g{t, {}, {}, 0};
    for (std::size_t i = 0; i < chords.size(); ++i)
      if (bar.holds(chords[i].x) && chords[i].numbered && t->from_x - s < chords[i].x && chords[i].x < t->to_x + s)
        g.chords.push_back(i);
    if (g.chords.empty()) return;
    for (std::size_t i : g.chords) {
      if (taken[i]) return;  // nested: left as it is
      taken[i] = true;
    }
    // The counts of the conventions: the largest power of two below the
    // number and twice it, and three times a power of two from one below the
    // number (in the time of a dotted value).
    std::uint32_t power = 1;
    while (power * 2 < t->n) power *= 2;
    g.counts = {power, 2 * power};
    for (std::uint32_t count = 3; count < 2u * t->n; count *= 2)
      if (count + 1 >= t->n) g.counts.push_back(count);
    Frac written{0, 1};
    float lo = chords[g.chords.front()].x, hi = lo;
    for (std::size_t i : g.chords) {
      written = frac_ops::add(written, scale_by_ratio(chords[i].dur, t->n, t->m));
      lo = std::fmin(lo, chords[i].x), hi = std::fmax(hi, chords[i].x);
    }
    // The chords' span over all but one of their written values (the last
    // one's room lies past it).
    const float each = static_cast<float>(g.chords.size() - 1) / static_cast<float>(g.chords.size());
    if (g.chords.size() > 1 && written.num > 0)
      g.spacing = (hi - lo) * static_cast<float>(written.den) / (static_cast<float>(written.num) * each);
    combinations *= g.counts.size();
    groups.push_back(std::move(g));
  }
  if (groups.empty() || combinations > 256) return;
  // Of two tuplets, the one whose notes stand wider apart for their written
  // values lasts longer each: a combination filling the bar is kept only
  // where it orders their counts as the page spaces them.
  const auto spaced_alike = [&](const std::vector<std::uint32_t>& pick) {
    for (std::size_t a = 0; a < groups.size(); ++a)
      for (std::size_t b = a + 1; b < groups.size(); ++b) {
        const float sa = groups[a].spacing, sb = groups[b].spacing;
        if (!(sa > 0) || !(sb > 0)) continue;
        const double ra = static_cast<double>(pick[a]) / groups[a].mark->n;
        const double rb = static_cast<double>(pick[b]) / groups[b].mark->n;
        const bool wider = sa > 1.08f * sb, narrower = sb > 1.08f * sa;
        if ((wider && !(ra > rb)) || (narrower && !(rb > ra)) || (!wider && !narrower && ra != rb)) return false;
      }
    return true;
  };
  std::optional<MeasureOutcome> found;
  std::size_t filling = 0, kept = 0;
  std::vector<ChordEvent> scaled;
  std::vector<const ChordEvent*> refs;
  std::vector<std::uint32_t> pick(groups.size());
  for (std::size_t c = 0; c < combinations; ++c) {
    std::size_t rest = c;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      pick[g] = groups[g].counts[rest % groups[g].counts.size()];
      rest /= groups[g].counts.size();
    }
    const bool as_read = std::all_of(groups.begin(), groups.end(),
                                     [&](const Group& g) { return pick[&g - groups.data()] == g.mark->m; });
    if (as_read) continue;
    scaled.clear();
    for (std::size_t i = 0; i < chords.size(); ++i) {
      if (!bar.holds(chords[i].x)) continue;
      scaled.push_back(chords[i]);
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (std::find(groups[g].chords.begin(), groups[g].chords.end(), i) != groups[g].chords.end())
          scaled.back().dur = scale_by_ratio(chords[i].dur, pick[g], groups[g].mark->m);
    }
    refs.clear();
    for (const ChordEvent& e : scaled) refs.push_back(&e);
    MeasureOutcome r = read(refs);
    if (!r) continue;
    ++filling;
    if (filling == 1 && groups.size() == 1) found = std::move(r);
    if (groups.size() > 1 && spaced_alike(pick)) {
      ++kept;
      found = std::move(r);
    }
  }
  if ((groups.size() == 1 && filling == 1) || (groups.size() > 1 && kept == 1)) music = std::move(*found);
}

void read_tuplets_marked_before(std::span<const TupletMark* const> tuplets, std::span<const ChordEvent> chords,
                                std::span<const std::pair<std::size_t, std::size_t>> beam_links, BarRange bar, float s,
                                MeasureOutcome& music,
                                const std::function<MeasureOutcome(std::span<const ChordEvent* const>)>& read) {
  if (music || music.error() != Culprit::DoesNotFill) return;
  // A tuplet of five notes or more marked with its number over beamed
  // notes alone, all of one written value: the shape a later beam without a
  // number repeats.
  struct Shape {
    const TupletMark* mark = nullptr;
    Frac value;
    std::uint8_t beam_count = 0;
  };
  std::vector<Shape> shapes;
  for (const TupletMark* t : tuplets) {
    if (!t || !t->valid() || t->n < 5) continue;
    std::vector<std::size_t> group;
    for (std::size_t i = 0; i < chords.size(); ++i)
      if (chords[i].numbered && t->from_x - s < chords[i].x && chords[i].x < t->to_x + s) group.push_back(i);
    if (group.size() != t->n || !std::all_of(group.begin(), group.end(), [&](std::size_t i) {
          return chords[i].dur == chords[group[0]].dur && chords[i].beams == chords[group[0]].beams &&
                 chords[i].beams > 0 && !chords[i].is_rest();
        }))
      continue;
    shapes.push_back({t, scale_by_ratio(chords[group[0]].dur, t->n, t->m), chords[group[0]].beams});
  }
  // Most bars have no such shape, and then their beams are not grouped.
  if (shapes.empty()) return;
  // The chords of each beam, in the chord list's order.
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> beams;
  for (const auto& link : beam_links) {
    const std::size_t chord = link.first, beam = link.second;
    if (chord >= chords.size()) continue;
    auto it = std::find_if(beams.begin(), beams.end(), [&](const auto& b) { return b.first == beam; });
    if (it == beams.end()) it = beams.insert(beams.end(), {beam, {}});
    it->second.push_back(chord);
  }
  // The bar's beams without a number that repeat a shape marked before them.
  std::vector<std::pair<const std::vector<std::size_t>*, const TupletMark*>> found;
  for (const auto& [beam, members] : beams) {
    const ChordEvent& first = chords[members.front()];
    float lo = first.x;
    for (std::size_t i : members) lo = std::fmin(lo, chords[i].x);
    if (!bar.holds(lo)) continue;
    for (const Shape& shape : shapes) {
      const bool alike = members.size() == shape.mark->n && shape.mark->to_x < lo &&
                         std::all_of(members.begin(), members.end(), [&](std::size_t i) {
                           return !chords[i].numbered && !chords[i].is_rest() && bar.holds(chords[i].x) &&
                                  chords[i].dur == shape.value && chords[i].beams == shape.beam_count;
                         });
      if (alike) {
        found.push_back({&members, shape.mark});
        break;
      }
    }
  }
  if (found.empty()) return;
  std::vector<ChordEvent> scaled;
  std::vector<const ChordEvent*> refs;
  const auto read_with = [&](std::span<const std::pair<const std::vector<std::size_t>*, const TupletMark*>> taken) {
    scaled.clear();
    for (std::size_t i = 0; i < chords.size(); ++i) {
      if (!bar.holds(chords[i].x)) continue;
      scaled.push_back(chords[i]);
      for (const auto& [members, mark] : taken)
        if (std::find(members->begin(), members->end(), i) != members->end())
          scaled.back().dur = scale_by_ratio(chords[i].dur, mark->m, mark->n);
    }
    refs.clear();
    for (const ChordEvent& e : scaled) refs.push_back(&e);
    return read(refs);
  };
  // All such beams at once, else the one beam alone whose reading fills.
  if (MeasureOutcome r = read_with(found)) {
    music = std::move(r);
    return;
  }
  if (found.size() == 1) return;
  std::optional<MeasureOutcome> alone;
  std::size_t filling = 0;
  for (std::size_t k = 0; k < found.size(); ++k)
    if (MeasureOutcome r = read_with(std::span(&found[k], 1))) {
      ++filling;
      alone = std::move(r);
    }
  if (filling == 1) music = std::move(*alone);
}

void apply_unbracketed_tuplets(std::span<const TupletMark* const> tuplets, std::span<const BracketedPosition> bracketed,
                               std::vector<ChordEvent>& events, float s, bool beam_option,
                               std::vector<CulpritMark>& marks) {
  std::vector<bool> claimed(events.size());
  // The mark each chord was scaled by here, for a tuplet nested in another.
  std::vector<std::optional<std::size_t>> owner(events.size());
  const auto inside = [&](std::size_t u, const TupletMark* t) {
    const TupletMark* m = u < tuplets.size() ? tuplets[u] : nullptr;
    return m && m != t && t->from_x - 0.3f * s < std::fmin(m->from_x, m->to_x) &&
           std::fmax(m->from_x, m->to_x) < t->to_x + 0.3f * s;
  };
  // A mark whose span holds another's is read after it: the inner tuplet's
  // chords are then scaled and count as the outer's at their values.
  std::vector<std::size_t> order, holding;
  for (std::size_t k = 0; k < tuplets.size(); ++k) {
    const TupletMark* t = tuplets[k];
    if (!t || t->group()) continue;
    bool holds = false;
    for (std::size_t u = 0; u < tuplets.size() && !holds; ++u)
      holds = tuplets[u] && !tuplets[u]->group() && inside(u, t);
    (holds ? holding : order).push_back(k);
  }
  order.insert(order.end(), holding.begin(), holding.end());
  for (std::size_t k : order) {
    const TupletMark* t = tuplets[k];
    const auto in_range_of = [&](const ChordEvent& e) {
      const float x = e.x;
      if (e.up == Stem::Up && t->stem_side()) return t->from_x - s < x && x < t->to_x + 0.3f * s;
      if (e.up == Stem::Down && t->stem_side()) return t->from_x - 0.3f * s < x && x < t->to_x + s;
      return t->from_x - 0.3f * s < x && x < t->to_x + 0.3f * s;
    };
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const ChordEvent& e = events[i];
      const float x = e.x;
      if (!in_range_of(e) || claimed[i]) continue;
      const bool in_bracket = std::any_of(bracketed.begin(), bracketed.end(), [&](const BracketedPosition& b) {
        return std::fabs(b.x - x) < 0.1f && b.up == e.up;
      });
      if (!in_bracket) selected.push_back(i);
    }
    // Two voices stand in one column: stems up and down (side by side where
    // their heads are a second apart, the wider apart with both stems between
    // the heads, the down stem's note right of the other: voices crossed a
    // second apart, or MuseScore's unison of a black and a hollow head), or a
    // rest over or under a note whose stem turns away from the tuplet's
    // number (one voice never rests and sounds at once, so the note is the
    // other voice's).
    const auto away = [&](std::size_t i) {
      return !events[i].is_rest() && events[i].up != Stem::None &&
             static_cast<std::uint8_t>(events[i].up) != t->direction();
    };
    bool two_voices = false;
    for (std::size_t a : selected)
      for (std::size_t b : selected) {
        const float dx = events[b].x - events[a].x;
        const bool side_by_side = std::fabs(dx) < 1.5f * s || (dx > 0 && dx < 2 * s);
        two_voices = two_voices || (events[a].up == Stem::Up && events[b].up == Stem::Down && side_by_side) ||
                     (events[a].is_rest() && away(b) && std::fabs(dx) < 0.5f * s);
      }
    // The other voice's note in the column of the tuplet's first note may
    // stand a little left of where the bracket begins (its stem turned away,
    // the head's centre before the bracket's end): it still shows the two
    // voices.
    for (std::size_t a : selected)
      for (std::size_t b = 0; b < events.size() && !two_voices; ++b)
        two_voices = !events[a].is_rest() && !away(a) && away(b) && std::fabs(events[a].x - events[b].x) < 0.5f * s;
    // A rest is the tuplet's own when it is no longer than the tuplet's
    // notes on its side and stands in no column of theirs (else it is the
    // other voice's, under or over them).
    const auto own_side = [&](std::size_t i) { return static_cast<std::uint8_t>(events[i].up) == t->direction(); };
    const std::vector<std::size_t> candidates = selected;
    std::optional<Frac> longest_own;
    for (std::size_t j : candidates)
      if (!events[j].is_rest() && own_side(j) && (!longest_own || frac_ops::less(*longest_own, events[j].dur)))
        longest_own = events[j].dur;
    const auto other_side = [&](std::size_t i) {
      if (!events[i].is_rest()) return !own_side(i);
      if (!longest_own || frac_ops::less(*longest_own, events[i].dur)) return true;
      return std::any_of(candidates.begin(), candidates.end(), [&](std::size_t j) {
        return !events[j].is_rest() && own_side(j) && std::fabs(events[j].x - events[i].x) < 0.5f * s;
      });
    };
    if (two_voices) std::erase_if(selected, other_side);
    // A rest in the column of one of the tuplet's notes is the other
    // voice's, under or over them: one voice never rests and sounds at once.
    std::erase_if(selected, [&](std::size_t i) {
      return events[i].is_rest() && std::any_of(candidates.begin(), candidates.end(), [&](std::size_t j) {
               return !events[j].is_rest() && own_side(j) && std::fabs(events[j].x - events[i].x) < 0.5f * s;
             });
    });
    // Of two rests in one column, the one further from the number is the
    // other voice's: one voice never rests twice at once.
    const std::vector<std::size_t> kept_rests = selected;
    std::erase_if(selected, [&](std::size_t i) {
      return events[i].is_rest() && std::any_of(kept_rests.begin(), kept_rests.end(), [&](std::size_t j) {
               return j != i && events[j].is_rest() && std::fabs(events[j].x - events[i].x) < 0.5f * s &&
                      (t->direction() == 1 ? events[j].y < events[i].y : events[j].y > events[i].y);
             });
    });
    // A whole note under stemmed tuplet notes is another voice's.
    const bool stemmed = std::any_of(selected.begin(), selected.end(),
                                     [&](std::size_t i) { return events[i].up != Stem::None; });
    if (stemmed)
      std::erase_if(selected, [&](std::size_t i) { return events[i].up == Stem::None && !events[i].is_rest(); });
    if (beam_option) std::erase_if(selected, [&](std::size_t i) { return !frac_ops::less(events[i].dur, Frac{1, 4}); });

    const auto fits_of = [&](std::span<const std::size_t> chosen) {
      const ColumnValues v = column_values(events, chosen, s);
      const std::uint32_t n = t->n;
      const Frac m = v.shortest.value_or(Frac{0, 1});
      const Frac nm = frac_ops::mul(m, Frac{n, 1});
      return v.columns == n || frac_ops::same(v.sum, nm) ||
             (beam_option && frac_ops::same(v.sum, frac_ops::mul(nm, Frac{2, 1}))) ||
             (n == 3 && count_of_one_value(v.sum, 3));
    };
    bool fits = fits_of(selected);
    // A voice's tuplet over another voice whose notes stand apart from its
    // own (a rest of that voice under the tuplet's first note): the notes on
    // the other side of the number's stems are the other voice's, when the
    // tuplet fits without them.
    if (!fits && !two_voices) {
      std::vector<std::size_t> own = selected;
      std::erase_if(own, other_side);
      if (!own.empty() && own.size() < selected.size() && fits_of(own)) {
        selected = std::move(own);
        fits = true;
      }
    }
    // Over another voice, a rest that stands apart from the tuplet's notes
    // (the other voice's, between two of their columns) is left out when
    // the tuplet fits without the rests it covers.
    const bool other_stems = std::any_of(events.begin(), events.end(), [&](const ChordEvent& e) {
      return !e.is_rest() && e.up != Stem::None && static_cast<std::uint8_t>(e.up) != t->direction();
    });
    if (!fits && (two_voices || other_stems)) {
      std::vector<std::size_t> notes = selected;
      std::erase_if(notes, [&](std::size_t i) { return events[i].is_rest(); });
      if (!notes.empty() && notes.size() < selected.size() && fits_of(notes)) {
        selected = std::move(notes);
        fits = true;
      }
    }
    // A tuplet ending in its own rest over the other voice's rest between
    // its columns: the rest standing furthest toward the other voice's side
    // is that voice's, when the tuplet fits without it.
    if (!fits && (two_voices || other_stems)) {
      std::optional<std::size_t> outer;
      std::size_t rests = 0;
      for (std::size_t i : selected) {
        if (!events[i].is_rest()) continue;
        ++rests;
        if (!outer || (t->direction() == 1 ? events[i].y > events[*outer].y : events[i].y < events[*outer].y))
          outer = i;
      }
      if (rests >= 2) {
        std::vector<std::size_t> kept = selected;
        std::erase(kept, *outer);
        if (fits_of(kept)) {
          selected = std::move(kept);
          fits = true;
        }
      }
    }
    // A tuplet holding another (a triplet inside a triplet or a quintuplet):
    // the inner tuplet's chords, scaled already, count at their values, and
    // the whole makes the number of the outer one's plain values.
    if (!fits && !selected.empty() && t->valid()) {
      std::vector<std::size_t> nested;
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (!in_range_of(events[i]) || std::find(selected.begin(), selected.end(), i) != selected.end()) continue;
        const bool inner = (owner[i] && inside(*owner[i], t)) ||
                           std::any_of(bracketed.begin(), bracketed.end(), [&](const BracketedPosition& b) {
                             return std::fabs(b.x - events[i].x) < 0.1f && b.up == events[i].up && inside(b.mark, t);
                           });
        if (inner) nested.push_back(i);
      }
      std::optional<Frac> plain;
      for (std::size_t i : selected)
        if (!plain || frac_ops::less(events[i].dur, *plain)) plain = events[i].dur;
      if (!nested.empty() && plain && plain->num == 1 && power_of_two(plain->den)) {
        std::vector<std::size_t> all = selected;
        all.insert(all.end(), nested.begin(), nested.end());
        if (frac_ops::same(column_values(events, all, s).sum, frac_ops::mul(*plain, Frac{t->n, 1}))) {
          selected = std::move(all);
          fits = true;
        }
      }
    }
    const auto refuse = [&] { marks.push_back({t->cx, Culprit::Tuplet, std::nullopt}); };
    if (selected.empty()) {
      if (!beam_option) refuse();
      continue;
    }
    if (!fits || !t->valid()) {
      refuse();
      continue;
    }
    for (std::size_t i : selected) {
      events[i].dur = scale_by_ratio(events[i].dur, t->m, t->n);
      events[i].numbered = 1;
      claimed[i] = true;
      owner[i] = k;
    }
  }
}

}  // namespace tolvarine::score_reader
