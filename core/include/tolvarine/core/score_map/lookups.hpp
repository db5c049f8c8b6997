#pragma once
// Lookups on a finished score map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

// The first instrument with the id; null when there is none.
const Instrument* find_score_instrument(const ScoreMap& map, std::uint16_t id);
// The first page entry with the index (not the position); null when none.
const PageMap* find_page_map(const ScoreMap& map, std::uint32_t index);
// The instruments, in map order, that some band of some system refers to.
std::vector<Instrument> part_view_entries(const ScoreMap& map);
// "Full Score" for no chosen instrument, one or two names joined by ", ",
// else the count and " parts".
std::string part_selection_label(const ScoreMap& map, std::span<const std::uint16_t> selection);

}  // namespace tolvarine::core
