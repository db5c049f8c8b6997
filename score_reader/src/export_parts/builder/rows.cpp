#include "export_parts/builder/rows.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
MeasureKey key_of(const RowBar& bar) { return MeasureKey{bar.page, bar.staff, bar.measure->x0}; }

std::vector<std::pair<std::size_t, std::size_t>> line_groups_as_slots(std::span<const Range> groups,
                                                                      std::span<const std::size_t> line) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const Range& g : groups) {
    if (g.end <= g.start) continue;
    const auto first = std::find(line.begin(), line.end(), g.start);
    if (first == line.end()) continue;
    const auto at = static_cast<std::size_t>(first - line.begin());
    const std::uint64_t size = g.end - g.start;
    if (at + size > line.size()) continue;
    bool in_order = true;
    for (std::uint64_t j = 0; j < size && in_order; ++j) in_order = line[at + j] == g.start + j;
    if (in_order) out.emplace_back(at, at + size);
  }
  return out;
}

PartRows build_part_rows(std::span<const PageNotation> pages, std::optional<std::size_t> chosen_staff_count) {
  PartRows out;
  bool layout_fixed = false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    for (const std::vector<std::size_t>& line : page_lines_top_down(page)) {
      std::vector<std::vector<RowBar>> bars = line_staff_bars(page, p, line);
      if (std::all_of(bars.begin(), bars.end(), [](const auto& b) { return b.empty(); })) continue;
      if (chosen_staff_count && line.size() != *chosen_staff_count) continue;
      if (!layout_fixed) {
        layout_fixed = true;
        for (std::size_t staff : line) out.names.push_back(page.staves[staff].name);
      } else if (line.size() != out.names.size()) {
        out.problems.push_back(
            {p, line.front(), page.staves[line.front()].x0, ProblemKind::plain(ProblemKind::Tag::StaffCountDiffers)});
        continue;
      } else {
        for (std::size_t k = 0; k < line.size(); ++k)
          if (!out.names[k]) out.names[k] = page.staves[line[k]].name;
      }
      out.rows.push_back(SlotRow{std::move(bars), line_groups_as_slots(page.groups, line), p});
    }
  }
  return out;
}

void check_part_rows(const std::vector<SlotRow>& rows, std::vector<PartProblem>& problems) {
  if (rows.empty()) {
    problems.push_back({0, 0, 0, ProblemKind::plain(ProblemKind::Tag::NothingToBuild)});
    return;
  }
  for (const SlotRow& row : rows) {
    const std::vector<RowBar>& top = row.staves.front();
    const auto differs = std::find_if(row.staves.begin(), row.staves.end(),
                                      [&](const auto& bars) { return bars.size() != top.size(); });
    if (differs == row.staves.end()) continue;
    const RowBar* at = !differs->empty() ? &differs->front() : !top.empty() ? &top.front() : nullptr;
    if (at)
      problems.push_back({at->page, at->staff, at->measure->x0, ProblemKind::plain(ProblemKind::Tag::StavesDisagree)});
  }
}

std::vector<LineStart> line_starts(const std::vector<SlotRow>& rows) {
  std::vector<LineStart> out;
  out.reserve(rows.size());
  std::size_t first = 0;
  for (const SlotRow& row : rows) {
    out.push_back({first, row.page});
    first += row.staves.empty() ? 0 : row.staves.front().size();
  }
  return out;
}

PartTables build_part_tables(const std::vector<SlotRow>& rows, const KeepMeasure* keep) {
  PartTables t;
  t.starts = line_starts(rows);
  const std::size_t slots = rows.empty() ? 0 : rows.front().staves.size();
  t.cells.resize(slots);
  for (const SlotRow& row : rows)
    for (std::size_t s = 0; s < slots && s < row.staves.size(); ++s)
      t.cells[s].insert(t.cells[s].end(), row.staves[s].begin(), row.staves[s].end());
  const std::size_t bars = t.bar_count();
  t.bar_sources.resize(bars);
  for (std::size_t b = 0; b < bars; ++b) {
    for (std::size_t p = 0; p < slots; ++p) {
      const RowBar* cell = t.cell(p, b);
      if (!cell) continue;
      const MeasureKey key = key_of(*cell);
      t.bar_sources[b].push_back(key);
      t.measure_positions.emplace(key, PartCell{p, b});
      if (keep && !(*keep)(key)) t.withheld.insert({p, b});
    }
  }
  return t;
}

std::vector<PartCell> added_staff_cells(const PartTables& tables, std::span<const std::size_t> staff_counts) {
  std::vector<PartCell> out;
  for (std::size_t b = 0; b < tables.bar_count(); ++b)
    for (std::size_t p = 0; p < tables.cells.size(); ++p)
      if (const RowBar* cell = tables.cell(p, b);
          cell && cell->page < staff_counts.size() && cell->staff >= staff_counts[cell->page])
        out.emplace_back(p, b);
  return out;
}

std::vector<std::pair<std::size_t, std::size_t>> part_groups_in_all_lines(const std::vector<SlotRow>& rows) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  if (rows.empty()) return out;
  for (const auto& group : rows.front().groups) {
    const bool everywhere = std::all_of(rows.begin(), rows.end(), [&](const SlotRow& row) {
      return std::find(row.groups.begin(), row.groups.end(), group) != row.groups.end();
    });
    if (everywhere) out.push_back(group);
  }
  return out;
}

}  // namespace tolvarine::score_reader
