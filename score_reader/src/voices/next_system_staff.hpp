#pragma once
// Services of the voice, tie and slur code that work on a page's reading.

#include <cstddef>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The staff that continues staff `s` on the next system of the page (the
// smallest `system` number above that of `s`): the staff at the same place
// when both systems have as many staves, else the one staff there bearing the
// name that `s` alone bears in its own system; none otherwise.
std::optional<std::size_t> next_system_staff(const std::vector<Staff>& staves, std::size_t s);

}  // namespace tolvarine::score_reader
