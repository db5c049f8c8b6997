#pragma once
// Bars of joined staves that start together must have one length: the bars
// of such a column that disagree with its majority are refused.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// `joined` has one flag per staff (a staff past it is not joined),
// `systems` one system number per staff. A bar of a joined staff without a
// system number is refused like a bar that disagrees with its column.
void check_bar_columns(std::vector<Measure>& measures, const std::vector<bool>& joined,
                       std::span<const std::uint64_t> systems);

}  // namespace tolvarine::score_reader
