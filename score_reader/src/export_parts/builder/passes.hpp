#pragma once
// The part builder's passes over the cell table: written context, its
// filling, bar lengths and ties, repeated with the cells found unusable
// withheld until a pass finds none (the lenient build), or failing with the
// problems of the first stage that finds any (the strict build).

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "export_parts/builder/bar_lengths.hpp"
#include "export_parts/builder/rows.hpp"
#include "export_parts/builder/ties.hpp"
#include "export_parts/builder/written_context.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

struct PassInput {
  std::span<const PageNotation> pages;  // prepared
  const std::vector<SlotRow>& rows;
  const PartTables& tables;
  const std::set<std::pair<std::size_t, std::size_t>>& movement_starts;
  bool lenient = false;
};

// What the last pass settled.
struct PassOutcome {
  AttributeTable attributes;
  BarLengths lengths;
  std::vector<Frac> columns;
  PartTies ties;
  std::set<PartCell> withheld;
  std::map<std::size_t, ProblemKind> reasons;
  std::set<PartCell> adjusted;
};

// The unusable cells join the withheld set; each bar of them keeps the first
// problem found at one of its measures as its reason.
void withhold(const PartTables& tables, const std::vector<PartProblem>& problems, const std::set<PartCell>& unusable,
              std::set<PartCell>& withheld, std::map<std::size_t, ProblemKind>& reasons);

// Runs the passes, starting from the cells withheld from the start and, in
// the strict build, the problems the rows gave. A failure holds at least one
// problem.
Result<PassOutcome, std::vector<PartProblem>> run_build_passes(const PassInput& in, std::set<PartCell> withheld,
                                                               std::vector<PartProblem> problems);

}  // namespace tolvarine::score_reader
