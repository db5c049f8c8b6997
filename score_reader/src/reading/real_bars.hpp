#pragma once
// Which bars of a page reading are real bars of a staff. The reader often
// leaves an empty bar between a staff's start (clef, key, time signature) and
// its first barline, or after its last barline; such a bar touches an end of
// its staff and is no bar of the music.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Whether bar n of the page's `measures` is a real bar of `staff`. A bar of
// another staff never is; an empty bar is dropped only when it is the staff's
// first bar and starts at the staff's left end, or its last bar and ends at
// the staff's right end. An index past the list is no bar.
bool counts_as_bar(const PageNotation& page, std::uint64_t staff, std::size_t n);

// As counts_as_bar, but an empty edge bar still counts when a bar of another
// staff of the part lies over more than half of the narrower of the two.
// `part_bars`: the part's bar lists, each bar with its staff.
bool counts_as_bar_in_part(const PageNotation& page, std::uint64_t staff, std::size_t n,
                           std::span<const std::vector<std::pair<const Measure*, std::uint64_t>>> part_bars);

}  // namespace tolvarine::score_reader
