/*
 * Decides how long each cell of the part table is written, so that the cells of one bar column
 * either match or are given up. Lengths pass through four steps in a fixed order: comparison with
 * the meter, fitting of cells that do not sound, majority padding in the lenient build, and a last
 * check of each column. The steps share `fill_target`, where a later step finds the lengths an
 * earlier one chose, and `unusable`, which takes failed cells out of the later steps. Short bars
 * that the notation explains pass the first step through Judge.
 */
#include "export_parts/builder/bar_lengths.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export_parts/bar_grid/bar_lengths.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

constexpr float kRepeatEdge = 0.01f;

const MeasureMusic& music_of(const RowBar& cell) {
  if (!cell.measure->music) std::abort();  // checked to read
  return *cell.measure->music;
}

// Matches the stored terms, not the value: 2/4 and 1/2 differ here, so lengths to be matched must
// come in the same form.
bool same_terms(Frac a, Frac b) { return a.num == b.num && a.den == b.den; }

std::uint64_t system_of(const PageNotation& page, std::uint64_t staff) {
  return staff < page.staves.size() ? page.staves[staff].system : UINT64_MAX;
}

bool on_line(const PageNotation& page, std::uint64_t staff, std::uint64_t line_system) {
  return staff < page.staves.size() && page.staves[staff].system == line_system;
}

bool repeat_at_edge(const PageNotation& page, const RowBar& cell) {
  const Measure& m = *cell.measure;
  const std::uint64_t line = system_of(page, cell.staff);
  return std::any_of(page.form.repeats.begin(), page.form.repeats.end(), [&](const RepeatBar& r) {
    // A sign on another staff of the same line counts as well, because a repeat holds for the
    // whole line.
    return on_line(page, r.staff, line) &&
           (std::fabs(r.x - m.x0) <= kRepeatEdge || std::fabs(r.x - m.x1) <= kRepeatEdge);
  });
}

bool under_volta(const PageNotation& page, const RowBar& cell) {
  const Measure& m = *cell.measure;
  const std::uint64_t line = system_of(page, cell.staff);
  return std::any_of(page.form.voltas.begin(), page.form.voltas.end(), [&](const VoltaMark& v) {
    // The volta must cover more than half of the bar. For a bar from 0.25 to 0.75, a volta from
    // 0.375 to 1 overlaps by 0.375 and counts; one from 0.5 overlaps by exactly half, 0.25, and
    // does not.
    return on_line(page, v.staff, line) && std::min(m.x1, v.x1) - std::max(m.x0, v.x0) > (m.x1 - m.x0) * 0.5f;
  });
}

bool ends_at_backward_repeat(const PageNotation& page, const RowBar& cell) {
  const std::uint64_t line = system_of(page, cell.staff);
  return std::any_of(page.form.repeats.begin(), page.form.repeats.end(), [&](const RepeatBar& r) {
    return r.end && on_line(page, r.staff, line) && std::fabs(r.x - cell.measure->x1) <= kRepeatEdge;
  });
}

// The top staff of the line of `staff` on the page: the smallest `top`, the first on a tie.
std::size_t top_staff_of_line(const PageNotation& page, std::size_t staff) {
  const std::uint64_t line = system_of(page, staff);
  std::size_t top = staff;
  for (std::size_t s = 0; s < page.staves.size(); ++s)
    if (page.staves[s].system == line && page.staves[s].top < page.staves[top].top) top = s;
  // The strict comparison above keeps `staff` when an earlier staff has the same top, so a second
  // scan returns the lowest index of a tie.
  for (std::size_t s = 0; s < top; ++s)
    if (page.staves[s].system == line && page.staves[s].top == page.staves[top].top) return s;
  return top;
}

// Decides whether a short bar is explained by the notation around it. `line_start_set` must be
// filled before legitimate() is called; it holds the first bar of each line but the first.
struct Judge {
  const BarLengthInput& in;
  std::set<std::size_t> line_start_set;

  const BarAttributes& attributes(std::size_t p, std::size_t b) const { return in.attributes[p][b]; }

  // Bar c of part p completes a bar of length `len` split by a line break.
  bool completes_split_bar(std::size_t p, std::size_t c, std::size_t b, Frac len) const {
    const RowBar* cell = in.tables.cell(p, c);
    if (!cell || !cell->measure->music) return false;
    const Frac meter = attributes(p, b).meter_length;
    if (!(attributes(p, c).meter_length == meter)) return false;
    const Frac own = cell->measure->music->length;
    // A full neighbour cannot be the other half. Without this test a bar of length zero would be
    // completed by one: 0 + 4 gives the meter length 4, just as 1 + 3 does for a real split.
    if (compare_frac(own, meter) >= 0) return false;
    const Frac sum = frac_ops::add(own, len);
    return same_terms(sum, meter);
  }

  bool legitimate(std::size_t p, std::size_t b, Frac len) const {
    const RowBar& cell = *in.tables.cell(p, b);
    const PageNotation& page = in.pages[cell.page];
    if (repeat_at_edge(page, cell) || under_volta(page, cell)) return true;
    const bool begins_line = line_start_set.contains(b);
    // Bar b ends a line when b + 1 starts one, so the rest of a split bar is looked for after it
    // here and before it in the next test.
    if (line_start_set.contains(b + 1) && completes_split_bar(p, b + 1, b, len)) return true;
    if (begins_line && b > 0 && completes_split_bar(p, b - 1, b, len)) return true;
    if (begins_line && b > 0) {
      const RowBar* before = in.tables.cell(p, b - 1);
      if (before && ends_at_backward_repeat(in.pages[before->page], *before)) return true;
    }
    if (begins_line && in.movement_starts.contains({cell.page, top_staff_of_line(page, cell.staff)})) return true;
    std::size_t agreeing = 0;
    for (std::size_t q = 0; q < in.tables.cells.size(); ++q) {
      const RowBar* other = in.tables.cell(q, b);
      if (!other || in.withheld.contains({q, b}) || !other->measure->music) continue;
      // The cell itself is counted too, so two agreeing cells mean at least one other part
      // confirms the length, and one dissenting part refuses it. Under a meter of 4, readings of
      // 3, 3, 3 are accepted, while 3, 3, 4 or a lone 3 are not.
      if (!same_terms(other->measure->music->length, len)) return false;
      ++agreeing;
    }
    return agreeing >= 2;
  }
};

}  // namespace

std::set<std::pair<std::size_t, std::size_t>> movement_start_set(std::span<const PageNotation> pages) {
  std::set<std::pair<std::size_t, std::size_t>> out;
  for (const MovementStart& start : find_movement_starts(system_summaries(pages)))
    out.emplace(start.page, start.top_staff);
  return out;
}

Frac effective_length(const BarLengths& lengths, const PartTables& tables, PartCell cell) {
  const auto target = lengths.fill_target.find(cell);
  if (target != lengths.fill_target.end()) return target->second;
  return music_of(*tables.cell(cell.first, cell.second)).length;
}

BarLengths judge_bar_lengths(const BarLengthInput& in, std::vector<PartProblem>& problems,
                             std::set<PartCell>& unusable) {
  BarLengths out;
  Judge judge{in, {}};
  for (std::size_t r = 1; r < in.tables.starts.size(); ++r) judge.line_start_set.insert(in.tables.starts[r].first_bar);
  const std::size_t bars = in.tables.bar_count();
  const std::size_t parts = in.tables.cells.size();

  // Every cell against its meter.
  for (std::size_t p = 0; p < parts; ++p) {
    for (std::size_t b = 0; b < in.tables.cells[p].size(); ++b) {
      if (in.withheld.contains({p, b})) continue;
      const RowBar& cell = in.tables.cells[p][b];
      const MeasureMusic& music = music_of(cell);
      const Frac len = music.length;
      const Frac meter = in.attributes[p][b].meter_length;
      if (same_terms(len, meter)) continue;
      const bool is_short = compare_frac(len, meter) < 0;
      // A short first or last column is accepted without further explanation. A bar longer than
      // its meter is never excused.
      if (is_short && (b == 0 || b + 1 == bars || judge.legitimate(p, b, len))) continue;
      // A bar with a note tied onward is not padded, because the added rest would stand between
      // that note and the next bar. A bar of length zero is not padded either and becomes a
      // problem.
      if (in.lenient && is_short && len.num != 0 && music.tied_out.empty()) {
        out.padded[{p, b}] = len;
        continue;
      }
      problems.push_back({cell.page, cell.staff, cell.measure->x0, ProblemKind::plain(Tag::LengthDoesNotFit)});
      unusable.insert({p, b});
    }
  }
  // Has to run before the majority step, which adds entries to `padded` whose target is the
  // column's winner and not the meter.
  for (const auto& [cell, read] : out.padded)
    out.fill_target[cell] = in.attributes[cell.first][cell.second].meter_length;

  // Reads `unusable` at the time of the call, so cells that failed against their meter have no say
  // in the later steps. A part whose row has no bar b is dropped as well.
  const auto live = [&](std::size_t b) {
    std::vector<std::size_t> out_parts = visible_slots(b, 0, parts, in.withheld, unusable);
    std::erase_if(out_parts, [&](std::size_t p) { return !in.tables.cell(p, b); });
    return out_parts;
  };

  // Empty cells take the length the cells with music agree on.
  for (std::size_t b = 0; b < bars; ++b) {
    const std::vector<std::size_t> alive = live(b);
    const std::vector<Frac> sounding = sounding_lengths(in.tables.cells, b, alive, out.fill_target);
    if (sounding.empty() ||
        !std::all_of(sounding.begin(), sounding.end(), [&](Frac e) { return compare_frac(e, sounding.front()) == 0; }))
      continue;
    const Frac agreed = sounding.front();
    for (std::size_t p : alive) {
      const MeasureMusic& music = music_of(*in.tables.cell(p, b));
      // The new length may be shorter than the one read: a silent cell of 4 beside sounding cells
      // of 3 is written as 3. Nothing is noted in `padded` for this change.
      if (!cell_sounds(in.tables.cells, b, p) && !same_terms(music.length, agreed)) out.fill_target[{p, b}] = agreed;
    }
  }

  // The lenient build pads the cells that a clear majority of a column outvotes.
  if (in.lenient) {
    for (std::size_t b = 0; b < bars; ++b) {
      const std::vector<std::size_t> alive = live(b);
      std::map<std::size_t, Frac> reported;
      std::map<Frac, std::size_t, FracValueLess> counts;
      for (const auto& [p, e] : slot_lengths(in.tables.cells, b, alive, out.fill_target)) {
        reported.emplace(p, e);
        ++counts[e];
      }
      std::vector<std::pair<Frac, std::size_t>> tally(counts.begin(), counts.end());
      order_by_count(tally);
      // The winner needs at least two votes and a strict lead: 2 against 1 decides, 2 against 2
      // leaves the column as it is.
      if (tally.empty() || tally[0].second < 2 || (tally.size() > 1 && tally[1].second >= tally[0].second)) continue;
      const Frac winner = tally[0].first;
      // Only bars shorter than the majority are filled up to it; a longer
      // one would lose notes, and leaves the column disagreeing.
      const std::vector<std::size_t> outvoted = slots_shorter_than(alive, reported, winner);
      const bool ties_out = std::any_of(outvoted.begin(), outvoted.end(), [&](std::size_t p) {
        return !music_of(*in.tables.cell(p, b)).tied_out.empty();
      });
      // One tied cell among the outvoted stops the padding of the whole column, since filling the
      // others would still leave it disagreeing.
      if (ties_out) continue;
      for (std::size_t p : outvoted) {
        // The current length is saved first; once `fill_target` is set, effective_length would
        // return the winner.
        out.padded[{p, b}] = effective_length(out, in.tables, {p, b});
        out.fill_target[{p, b}] = winner;
      }
    }
  }

  // Every column must agree.
  for (std::size_t b = 0; b < bars; ++b) {
    const std::vector<std::size_t> alive = live(b);
    if (alive.empty()) continue;
    const Frac first = effective_length(out, in.tables, {alive.front(), b});
    const bool agree = std::all_of(alive.begin(), alive.end(), [&](std::size_t p) {
      return same_terms(effective_length(out, in.tables, {p, b}), first);
    });
    if (agree) continue;
    // No cell is taken as the right one here: with lengths 4, 4, 3 left standing, all three are
    // reported and become unusable.
    for (std::size_t p : alive) {
      const RowBar& cell = *in.tables.cell(p, b);
      problems.push_back({cell.page, cell.staff, cell.measure->x0, ProblemKind::plain(Tag::StavesDisagree)});
      unusable.insert({p, b});
    }
  }
  return out;
}

std::vector<Frac> column_lengths(const BarLengths& lengths, const PartTables& tables, const AttributeTable& attributes,
                                 const std::set<PartCell>& withheld) {
  std::vector<std::vector<Frac>> meters(attributes.size());
  for (std::size_t p = 0; p < attributes.size(); ++p)
    for (const BarAttributes& a : attributes[p]) meters[p].push_back(a.meter_length);
  return bar_lengths(0, tables.bar_count(), tables.cells.size(), withheld, lengths.fill_target, tables.cells, meters,
                     tables.bar_count());
}

}  // namespace tolvarine::score_reader
