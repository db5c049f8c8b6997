#pragma once
// Bar lengths of the part table: every cell's read length against its meter,
// the short bars that pickups, split bars, repeats, endings and movement
// starts explain, short bars padded with rests in the lenient build, and the
// cells of every bar column made to agree.

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "export_parts/builder/rows.hpp"
#include "export_parts/builder/written_context.hpp"

namespace tolvarine::score_reader {

struct BarLengthInput {
  std::span<const PageNotation> pages;
  const PartTables& tables;
  const AttributeTable& attributes;
  const std::set<PartCell>& withheld;
  // (page, staff) of the top staff of every line where a movement starts.
  const std::set<std::pair<std::size_t, std::size_t>>& movement_starts;
  bool lenient = false;
};

struct BarLengths {
  std::map<PartCell, Frac> padded;       // cell -> the length it was read with
  std::map<PartCell, Frac> fill_target;  // cell -> the length it is written with
};

// Judges every cell that is not withheld. Problems (LengthDoesNotFit,
// StavesDisagree) are appended to `problems` and their cells join `unusable`.
BarLengths judge_bar_lengths(const BarLengthInput& in, std::vector<PartProblem>& problems,
                             std::set<PartCell>& unusable);

// The length a cell is written with: its fill target, else its read length.
Frac effective_length(const BarLengths& lengths, const PartTables& tables, PartCell cell);

// The length of every bar column: that of the first part's cell that is not
// withheld, or part 0's meter when every cell of the bar is withheld.
std::vector<Frac> column_lengths(const BarLengths& lengths, const PartTables& tables, const AttributeTable& attributes,
                                 const std::set<PartCell>& withheld);

}  // namespace tolvarine::score_reader
