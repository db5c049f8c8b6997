#pragma once
// Whether the notes of a bar, or of one of its voices, sound through it.

#include <cstdint>
#include <optional>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Whether the notes and held notes of a bar (of `voice` alone, where one is
// given) cover it from its start to its length without a gap.
bool covers_bar(const MeasureMusic& music, std::optional<std::uint8_t> voice = std::nullopt);

}  // namespace tolvarine::score_reader
