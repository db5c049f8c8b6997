/*
 * Runs the checks on context, lengths and ties in turn until a pass finds no further unusable
 * cell. In the lenient build such cells join `withheld` and the pass starts over, because each
 * stage's result depends on which cells take part. In the strict build the first stage that ends
 * with a problem ends the run.
 */
#include "export_parts/builder/passes.hpp"

namespace tolvarine::score_reader {

void withhold(const PartTables& tables, const std::vector<PartProblem>& problems, const std::set<PartCell>& unusable,
              std::set<PartCell>& withheld, std::map<std::size_t, ProblemKind>& reasons) {
  std::set<std::size_t> unusable_bars;
  for (const PartCell& c : unusable) unusable_bars.insert(c.second);
  for (const PartProblem& problem : problems) {
    const auto at = tables.measure_positions.find(MeasureKey{problem.page, problem.staff, problem.x});
    if (at == tables.measure_positions.end()) continue;
    const std::size_t bar = at->second.second;
    // emplace keeps the first reason of a bar, so later problems and later passes do not replace
    // it.
    if (unusable_bars.contains(bar)) reasons.emplace(bar, problem.kind);
  }
  withheld.insert(unusable.begin(), unusable.end());
}

Result<PassOutcome, std::vector<PartProblem>> run_build_passes(const PassInput& in, std::set<PartCell> withheld,
                                                               std::vector<PartProblem> problems) {
  std::map<std::size_t, ProblemKind> reasons;
  while (true) {
    std::set<PartCell> unusable;
    // Ends a stage: true when the next pass must start over.
    bool failed = false;
    const auto stage_ends = [&]() {
      // Problems handed in by the caller count too, so in the strict build they end the run after
      // the first stage.
      if (!in.lenient && !problems.empty()) {
        failed = true;
        return true;
      }
      if (unusable.empty()) return false;
      // Must come before the clear, since the reasons are taken from `problems`.
      withhold(in.tables, problems, unusable, withheld, reasons);
      problems.clear();
      return true;
    };

    const ContextCheck check = check_written_context(in.rows, in.tables, withheld, problems, unusable);
    if (stage_ends()) {
      if (failed) return tl::unexpected(std::move(problems));
      continue;
    }
    auto attributes = fill_written_context(check, in.tables);
    if (!attributes) return tl::unexpected(std::vector<PartProblem>{attributes.error()});

    const BarLengthInput lengths_in{in.pages, in.tables, *attributes, withheld, in.movement_starts, in.lenient};
    BarLengths lengths = judge_bar_lengths(lengths_in, problems, unusable);
    if (stage_ends()) {
      if (failed) return tl::unexpected(std::move(problems));
      continue;
    }

    std::set<PartCell> adjusted;
    for (const auto& [cell, read] : lengths.padded) adjusted.insert(cell);
    PartTies ties = match_part_ties(in.tables, withheld, in.lenient, problems, unusable, adjusted);
    if (stage_ends()) {
      if (failed) return tl::unexpected(std::move(problems));
      continue;
    }

    PassOutcome out;
    // Has to precede the moves below, which empty the attributes, lengths and withheld cells it
    // reads.
    out.columns = column_lengths(lengths, in.tables, *attributes, withheld);
    out.attributes = std::move(*attributes);
    out.lengths = std::move(lengths);
    out.ties = std::move(ties);
    out.withheld = std::move(withheld);
    out.reasons = std::move(reasons);
    out.adjusted = std::move(adjusted);
    return out;
  }
}

}  // namespace tolvarine::score_reader
