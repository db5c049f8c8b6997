#pragma once
// The part view's selection of instruments: the empty list is the full score.

#include <cstdint>
#include <span>
#include <vector>

namespace tolvarine::core {

// Toggles `clicked` in the selection and lists the result in the score
// map's order; ids the map lacks are dropped (a clicked one only cleans and
// orders the selection), and all ids selected is the full score again (the
// empty list).
std::vector<std::uint16_t> toggle_part_in_view(std::span<const std::uint16_t> selection, std::uint16_t clicked,
                                               std::span<const std::uint16_t> all_ids);

}  // namespace tolvarine::core
