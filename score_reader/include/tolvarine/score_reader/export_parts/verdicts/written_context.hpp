#pragma once
// The written context of music that stands in for an unread measure: the
// key, meter and clef in force, taken from the bars around it, the spelling
// of its notes in that key and voices that do not overlap.

#include <cstddef>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// `music` completed for `measure`, a measure of page `page` (a valid index
// into `pages`): what it does not state of key, meter and clef comes from
// the nearest read bar of its staff with all three, else from its staff's
// place on the pages before and then after, else key and meter from a lined
// up bar of its staff group and the clef from the measure's own clef. The
// meter prefers a read bar lined up on another staff of the line. Steps are
// spelled anew in the final key, the form is marked complete and barred,
// and overlapping notes of one voice are moved apart.
MeasureMusic complete_written_context(const std::vector<PageNotation>& pages, std::size_t page, const Measure& measure,
                                      MeasureMusic music);

}  // namespace tolvarine::score_reader
