#pragma once
// Bars whose length is not trusted: refusing one read bar, and the length
// most bars of a score share given to the bars no time signature was read for.

#include <span>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The bar becomes the culprit DoesNotFill. Of a reading it keeps what can
// still be shown: cut at the expected length as its partial reading, or,
// without an expected length, its heads as left-out points.
void mark_bar_not_filling(Measure& bar);

// Over the bars of a whole score (pages in order, bars in page order): the
// read length most bars have wins (on equal counts the one first seen
// latest); it is trusted when at least three bars and more than half of the
// read bars have it. Every bar without an expected length takes the trusted
// length (or stays without one), and its reading is refused unless it has
// exactly that length. Null entries are passed over.
void settle_unmetered_bars(std::span<Measure* const> bars);

}  // namespace tolvarine::score_reader
