#pragma once
// The numbered bars of a reading along its play order: the form of a
// numbered bar for the play order and a range of bars as it is played.

#include <cstddef>
#include <span>
#include <vector>

#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The form of bar `bar` for the play order: its endings and repeat bar lines
// (none on pages whose engraver's form marks are not taken) and whether a
// movement starts with it. No jumps.
PlayBar play_bar(const BarTable& table, std::span<const PageNotation> pages, std::size_t bar,
                 std::span<const MeasureKey> movement_starts);

// The runs of consecutive bar numbers met along the play order from the
// first playing of `range.first`, bars above `range.last` left out; the
// range itself when it is a single bar or nothing is met.
std::vector<BarNumberRange> bar_ranges_in_play_order(const BarTable& table, std::span<const PageNotation> pages,
                                                     BarNumberRange range);

}  // namespace tolvarine::score_reader
