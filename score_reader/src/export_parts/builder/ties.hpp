#pragma once
// Ties across the bars of a part, which may run across lines and pages, and
// the fingerings of the pages placed on the notes of the part table.

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "export_parts/builder/rows.hpp"

namespace tolvarine::score_reader {

// Per note of a cell's `notes` and of its `held`: a tie starts here and goes
// on into the next bar.
struct TieStarts {
  std::vector<bool> notes;
  std::vector<bool> held;
};

struct PartTies {
  std::map<PartCell, TieStarts> starts;
  std::set<PartCell> dropped;  // cells whose incoming ties are not written
};

// Pairs every held note with the note of the part's previous bar it
// continues. The strict build gives TieUnmatched for a cell whose ties find
// no single partner (joining `unusable`); the lenient one drops those ties
// and lists the cell in `adjusted`.
PartTies match_part_ties(const PartTables& tables, const std::set<PartCell>& withheld, bool lenient,
                         std::vector<PartProblem>& problems, std::set<PartCell>& unusable,
                         std::set<PartCell>& adjusted);

using NoteFingerings = std::map<std::size_t, std::vector<std::pair<FingeringCategory, std::string>>>;

struct PartFingerings {
  std::map<PartCell, NoteFingerings> by_cell;
  // (part, bar, note, category) found twice: every fingering of it is lost.
  std::vector<std::tuple<std::size_t, std::size_t, std::size_t, FingeringCategory>> conflicts;
};

// Each fingering goes to the note head nearest to it (horizontal distances
// counting 1.35 times less) when it lies within 2.5 staff spaces and the
// next head is at least 1.5 times as far.
PartFingerings place_part_fingerings(std::span<const PageNotation> pages, const PartTables& tables,
                                     const std::set<PartCell>& withheld);

}  // namespace tolvarine::score_reader
