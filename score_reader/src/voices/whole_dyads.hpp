#pragma once
// Two whole notes of one column, one head over the other, look the same
// whether they are a chord of one voice or a note of each of two voices. The
// staff's bars around them tell which: where the voices of a bar read as
// two voices lead into them or on from them, upper to upper and lower to
// lower, the voices go on through the bar.

#include <span>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Gives the lower note of every such bar of `measures` (a staff's bars in
// order) the second voice where a neighbouring bar read in two voices leads
// to its heads and none leads away: neither head lies nearer the other
// voice's notes at that bar's edge than its own voice's, and one lies nearer
// its own (the upper head the upper voice's, the lower head the lower's).
// `before` is the staff's bar before the first, if read. Bars with ties,
// held notes or other notes are left as they are; the neighbours are taken
// as read before.
void split_whole_dyads(std::span<Measure> measures, const MeasureMusic* before);

// The same for the last of a staff's bars, once the bar after it, the next
// system's first, is read: the bar before it, if any, has its say too.
void split_last_whole_dyad(std::span<Measure> measures, const MeasureMusic& after);

}  // namespace tolvarine::score_reader
