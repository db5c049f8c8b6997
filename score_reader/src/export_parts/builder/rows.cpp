/*
 * Turns the lines of the pages into rows with one bar list per slot, then joins the rows into a
 * table addressed by slot and bar. The rows come first, their checks add to the same kind of
 * problem list, and the tables are built from rows that agree on the slot count. A key of page,
 * staff and left edge ties each cell to its measure, so later steps can go from a cell to its page
 * and back.
 */
#include "export_parts/builder/rows.hpp"

#include <algorithm>
#include <cmath>

#include "export_parts/bar_grid/bar_grid.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
MeasureKey key_of(const RowBar& bar) { return MeasureKey{bar.page, bar.staff, bar.measure->x0}; }

PartRows build_part_rows(std::span<const PageNotation> pages, std::optional<std::size_t> chosen_staff_count) {
  PartRows out;
  bool layout_fixed = false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageNotation& page = pages[p];
    for (const std::vector<std::size_t>& line : page_lines_top_down(page)) {
      std::vector<std::vector<RowBar>> bars = line_staff_bars(page, p, line);
      // Tested before the layout is fixed, so a line without bars can neither set the slot count
      // nor raise a problem.
      if (std::all_of(bars.begin(), bars.end(), [](const auto& b) { return b.empty(); })) continue;
      if (chosen_staff_count && line.size() != *chosen_staff_count) continue;
      if (!layout_fixed) {
        layout_fixed = true;
        out.names = staff_names(line, page);
      } else if (line.size() != out.names.size()) {
        out.problems.push_back(
            {p, line.front(), page.staves[line.front()].x0, ProblemKind::plain(ProblemKind::Tag::StaffCountDiffers)});
        continue;
      } else {
        // A slot the first line left unnamed takes the first name a later line gives it; a name
        // already found is not replaced.
        for (std::size_t k = 0; k < line.size(); ++k)
          if (!out.names[k]) out.names[k] = page.staves[line[k]].name;
      }
      out.rows.push_back(SlotRow{std::move(bars), group_slot_ranges(page.groups, line), p});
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
    // There is a top staff to compare with, because a line without staves also counts as one
    // without bars and never becomes a row.
    const std::vector<RowBar>& top = row.staves.front();
    const auto differs = std::find_if(row.staves.begin(), row.staves.end(),
                                      [&](const auto& bars) { return bars.size() != top.size(); });
    if (differs == row.staves.end()) continue;
    // If the top staff has 3 bars and the second none, the problem stands at the top staff's first
    // bar; otherwise at the differing staff's own first bar.
    const RowBar* at = !differs->empty() ? &differs->front() : !top.empty() ? &top.front() : nullptr;
    if (at)
      problems.push_back({at->page, at->staff, at->measure->x0, ProblemKind::plain(ProblemKind::Tag::StavesDisagree)});
  }
}

std::vector<LineStart> line_starts(const std::vector<SlotRow>& rows) { return system_bar_offsets(rows, 0); }

PartTables build_part_tables(const std::vector<SlotRow>& rows, const KeepMeasure* keep) {
  PartTables t;
  t.starts = line_starts(rows);
  const std::size_t slots = rows.empty() ? 0 : rows.front().staves.size();
  t.cells = slot_bar_lists(rows, 0, slots);
  const std::size_t bars = t.bar_count();
  t.bar_sources.resize(bars);
  for (std::size_t b = 0; b < bars; ++b) {
    for (std::size_t p = 0; p < slots; ++p) {
      const RowBar* cell = t.cell(p, b);
      if (!cell) continue;
      const MeasureKey key = key_of(*cell);
      t.bar_sources[b].push_back(key);
      // emplace keeps the first cell if a key comes up twice.
      t.measure_positions.emplace(key, PartCell{p, b});
    }
  }
  // Without a filter, as in the strict build, the withheld set starts empty.
  if (keep)
    for (const PartCell& cell : cells_rejected_by(bar_columns(t.cells, 0, bars), *keep)) t.withheld.insert(cell);
  return t;
}

std::vector<PartCell> added_staff_cells(const PartTables& tables, std::span<const std::size_t> staff_counts) {
  return cells_on_added_staves(bar_columns(tables.cells, 0, tables.bar_count()), staff_counts);
}

std::vector<std::pair<std::size_t, std::size_t>> part_groups_in_all_lines(const std::vector<SlotRow>& rows) {
  return common_group_slots(rows);
}

}  // namespace tolvarine::score_reader
