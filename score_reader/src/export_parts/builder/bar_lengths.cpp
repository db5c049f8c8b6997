#include "export_parts/builder/bar_lengths.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

constexpr float kRepeatEdge = 0.01f;

const MeasureMusic& music_of(const RowBar& cell) {
  if (!cell.measure->music) std::abort();  // checked to read
  return *cell.measure->music;
}

bool same_terms(Frac a, Frac b) { return a.num == b.num && a.den == b.den; }

bool is_empty(const MeasureMusic& m) { return m.notes.empty() && m.held.empty() && m.graces.empty() && m.tied.empty(); }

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
    return on_line(page, r.staff, line) &&
           (std::fabs(r.x - m.x0) <= kRepeatEdge || std::fabs(r.x - m.x1) <= kRepeatEdge);
  });
}

bool under_volta(const PageNotation& page, const RowBar& cell) {
  const Measure& m = *cell.measure;
  const std::uint64_t line = system_of(page, cell.staff);
  return std::any_of(page.form.voltas.begin(), page.form.voltas.end(), [&](const VoltaMark& v) {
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
  for (std::size_t s = 0; s < top; ++s)
    if (page.staves[s].system == line && page.staves[s].top == page.staves[top].top) return s;
  return top;
}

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
    if (compare_frac(own, meter) >= 0) return false;
    const Frac sum = frac_ops::add(own, len);
    return same_terms(sum, meter);
  }

  bool legitimate(std::size_t p, std::size_t b, Frac len) const {
    const RowBar& cell = *in.tables.cell(p, b);
    const PageNotation& page = in.pages[cell.page];
    if (repeat_at_edge(page, cell) || under_volta(page, cell)) return true;
    const bool begins_line = line_start_set.contains(b);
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
      if (!same_terms(other->measure->music->length, len)) return false;
      ++agreeing;
    }
    return agreeing >= 2;
  }
};

}  // namespace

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
      if (is_short && (b == 0 || b + 1 == bars || judge.legitimate(p, b, len))) continue;
      if (in.lenient && is_short && len.num != 0 && music.tied_out.empty()) {
        out.padded[{p, b}] = len;
        continue;
      }
      problems.push_back({cell.page, cell.staff, cell.measure->x0, ProblemKind::plain(Tag::LengthDoesNotFit)});
      unusable.insert({p, b});
    }
  }
  for (const auto& [cell, read] : out.padded)
    out.fill_target[cell] = in.attributes[cell.first][cell.second].meter_length;

  const auto live = [&](std::size_t b) {
    std::vector<std::size_t> out_parts;
    for (std::size_t p = 0; p < parts; ++p)
      if (in.tables.cell(p, b) && !in.withheld.contains({p, b}) && !unusable.contains({p, b})) out_parts.push_back(p);
    return out_parts;
  };

  // Empty cells take the length the cells with music agree on.
  for (std::size_t b = 0; b < bars; ++b) {
    std::optional<Frac> agreed;
    bool agree = true;
    const std::vector<std::size_t> alive = live(b);
    for (std::size_t p : alive) {
      if (is_empty(music_of(*in.tables.cell(p, b)))) continue;
      const Frac e = effective_length(out, in.tables, {p, b});
      if (!agreed) agreed = e;
      agree = agree && compare_frac(*agreed, e) == 0;
    }
    if (!agreed || !agree) continue;
    for (std::size_t p : alive) {
      const MeasureMusic& music = music_of(*in.tables.cell(p, b));
      if (is_empty(music) && !same_terms(music.length, *agreed)) out.fill_target[{p, b}] = *agreed;
    }
  }

  // The lenient build pads the cells that a clear majority of a column outvotes.
  if (in.lenient) {
    for (std::size_t b = 0; b < bars; ++b) {
      const std::vector<std::size_t> alive = live(b);
      std::vector<std::pair<Frac, std::size_t>> tally;
      for (std::size_t p : alive) {
        const Frac e = effective_length(out, in.tables, {p, b});
        const auto found = std::find_if(tally.begin(), tally.end(),
                                        [&](const auto& t) { return compare_frac(t.first, e) == 0; });
        if (found == tally.end()) tally.emplace_back(e, 1);
        else ++found->second;
      }
      std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& c) { return a.second > c.second; });
      if (tally.empty() || tally[0].second < 2 || (tally.size() > 1 && tally[1].second >= tally[0].second)) continue;
      const Frac winner = tally[0].first;
      std::vector<std::size_t> outvoted;
      for (std::size_t p : alive)
        if (compare_frac(effective_length(out, in.tables, {p, b}), winner) != 0) outvoted.push_back(p);
      const bool ties_out = std::any_of(outvoted.begin(), outvoted.end(), [&](std::size_t p) {
        return !music_of(*in.tables.cell(p, b)).tied_out.empty();
      });
      if (ties_out) continue;
      for (std::size_t p : outvoted) {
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
  std::vector<Frac> out;
  const std::size_t bars = tables.bar_count();
  out.reserve(bars);
  for (std::size_t b = 0; b < bars; ++b) {
    std::optional<Frac> len;
    for (std::size_t p = 0; p < tables.cells.size() && !len; ++p)
      if (tables.cell(p, b) && !withheld.contains({p, b})) len = effective_length(lengths, tables, {p, b});
    out.push_back(len ? *len : attributes[0][b].meter_length);
  }
  return out;
}

}  // namespace tolvarine::score_reader
