#pragma once
// The passage builder's engine: bars read region by region with whatever
// corrections the caller applies to each region read.

#include <cstdint>
#include <functional>
#include <span>

#include "tolvarine/score_reader/passages/passage.hpp"

namespace tolvarine::score_reader {

// The bars of a passage (both inclusive) and how unread bars are read.
struct PassageBars {
  std::size_t first_bar = 0;
  std::size_t last_bar = 0;
  RegionMode mode = RegionMode::Lenient;
};

// Applies the user's corrections of page `page` (index into the pages) to a
// region read from it. Empty: nothing to correct.
using RegionCorrections = std::function<void(std::uint64_t page, const PageNotation&, RegionRead&)>;

// The passage of the bars, read region by region with `correct` applied to
// each region; `Empty` when the range holds no music, the region reader's
// culprit when a region cannot be read. `table` is the bar table of `pages`.
PassageOutcome build_corrected_passage(std::span<const PageNotation> pages, const BarTable& table,
                                       const PassageBars& bars, const StaffShifts& shifts,
                                       const RegionCorrections& correct);

// The same along the play order: every playing of the bars after the first
// playing of `first_bar`, each unread measure's mark kept once.
PassageOutcome corrected_passage_in_play_order(std::span<const PageNotation> pages, const BarTable& table,
                                               const PassageBars& bars, const StaffShifts& shifts,
                                               const RegionCorrections& correct);

}  // namespace tolvarine::score_reader
