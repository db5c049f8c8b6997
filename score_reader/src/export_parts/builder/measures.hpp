#pragma once
// The measures of the parts as far as the passes settle them: numbering,
// pickup, line and page starts, the written context and length of every
// measure, and the whole-bar rest a withheld cell is written as.

#include <cstddef>
#include <vector>

#include "export_parts/builder/passes.hpp"

namespace tolvarine::score_reader {

// One voice of one rest filling the bar: no pitches, the written value of
// the length (none when no single value writes it), from 0.
BarEvent whole_bar_rest(Frac length);

// Whether the first bar column is shorter than the meter of part 0's first bar.
bool starts_with_pickup(const std::vector<Frac>& columns, const AttributeTable& attributes);

// The measure of cell (part, bar) without its voices and bar-end wedges: its
// number, pickup flag, line and page starts, key, meter, clef and column
// length, and the clef changes of its reading when it is written as read.
PartMeasure measure_frame(const PassOutcome& outcome, const PartTables& tables, std::size_t part, std::size_t bar);

// A withheld cell: the frame holding one voice of one whole-bar rest.
PartMeasure withheld_measure(const PassOutcome& outcome, const PartTables& tables, std::size_t part, std::size_t bar);

}  // namespace tolvarine::score_reader
