#pragma once
// Services of the voice, tie and slur code that work on a page's reading.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The bars of staff `staff` among a page's `measures` (a staff's bars stand
// together, in order).
std::span<Measure> staff_measures(std::vector<Measure>& measures, std::size_t staff);

// The staff that continues staff `s` on the next system of the page (the
// smallest `system` number above that of `s`): the staff at the same place
// when both systems have as many staves, else the one staff there bearing the
// name that `s` alone bears in its own system; none otherwise.
std::optional<std::size_t> next_system_staff(const std::vector<Staff>& staves, std::size_t s);

// The staff of the next page's first system (`next_page`, that page's
// staves) that continues staff `s` of the page's last system, by the same
// rule; none when `s` is not in the page's last system.
std::optional<std::size_t> next_page_staff(const std::vector<Staff>& staves, std::size_t s,
                                           const std::vector<Staff>& next_page);

}  // namespace tolvarine::score_reader
