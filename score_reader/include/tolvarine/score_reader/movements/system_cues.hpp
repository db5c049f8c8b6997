#pragma once
// The cues of every system of a page that tell where a piece or movement
// starts: the heading above it, the bar number at its start, a final bar at
// its end.

#include <span>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One entry per system of the staves, in ascending system number; none for a
// page without staves or size.
std::vector<SystemCues> read_system_cues(const PagePrimitives& page, std::span<const Staff> staves,
                                         std::span<const RepeatBar> repeats);

}  // namespace tolvarine::score_reader
