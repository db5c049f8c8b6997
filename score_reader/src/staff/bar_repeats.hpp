#pragma once
// Bars that hold only a bar-repeat sign take the music of the bar before.

#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Walks one staff's new bars in order: an Empty bar with a BarRepeat symbol
// strictly inside it becomes a copy of the previous bar's reading (for the
// first bar, `preceding`: the staff's last bar on the system before), unless
// its expected length differs from that reading's. `scale_x` turns symbol x
// into bar x.
void fill_bar_repeats(std::span<Measure> bars, std::span<const StaffSymbol> symbols, float scale_x,
                      const std::optional<MeasureMusic>& preceding);

}  // namespace tolvarine::score_reader
