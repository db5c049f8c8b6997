#pragma once
// The part builder's layout of lines into rows of slots and the tables it
// builds once per build from them: line starts, the cell table, the source
// keys of every bar, the cells withheld from the start and the cell index.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "export_parts/bar_grid/bar_grid.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::score_reader {

// The lines taken, with the layout they fix and the problems found on the way.
struct PartRows {
  std::vector<SlotRow> rows;
  std::vector<std::optional<std::string>> names;  // one per slot
  std::vector<PartProblem> problems;
};

// Lines into rows, page by page and line by line: staves ordered by `top`,
// lines without bars passed over, and, with a chosen staff count (the lenient
// build), lines of another count passed over without a problem. The first
// line taken fixes the number of slots; a later line of another count gives
// StaffCountDiffers at its top staff.
PartRows build_part_rows(std::span<const PageNotation> pages, std::optional<std::size_t> chosen_staff_count);

// The checks of the rows: NothingToBuild when there is none, StavesDisagree
// for a row whose staves hold different numbers of bars. Appends to `problems`.
void check_part_rows(const std::vector<SlotRow>& rows, std::vector<PartProblem>& problems);

using LineStart = SystemOffset;
std::vector<LineStart> line_starts(const std::vector<SlotRow>& rows);

// The tables every pass shares.
struct PartTables {
  std::vector<LineStart> starts;
  std::vector<std::vector<RowBar>> cells;  // per slot, its bars over all rows
  std::vector<std::vector<MeasureKey>> bar_sources;
  std::set<PartCell> withheld;  // cells `keep` rejects
  std::unordered_map<MeasureKey, PartCell, MeasureKeyHash> measure_positions;

  std::size_t bar_count() const { return cells.empty() ? 0 : cells.front().size(); }
  const RowBar* cell(std::size_t part, std::size_t bar) const {
    return part < cells.size() && bar < cells[part].size() ? &cells[part][bar] : nullptr;
  }
};

MeasureKey key_of(const RowBar& bar);

// `keep` is asked once per cell, bars ascending and parts ascending within a bar.
PartTables build_part_tables(const std::vector<SlotRow>& rows, const KeepMeasure* keep);

// The cells, bars ascending and parts ascending within a bar, whose measure
// stands on a staff the filling of hidden staves added: at or beyond the
// staff count its page had before preparation.
std::vector<PartCell> added_staff_cells(const PartTables& tables, std::span<const std::size_t> staff_counts);

// The staff groups of the first row that every row also has, in the first
// row's order.
std::vector<std::pair<std::size_t, std::size_t>> part_groups_in_all_lines(const std::vector<SlotRow>& rows);

}  // namespace tolvarine::score_reader
