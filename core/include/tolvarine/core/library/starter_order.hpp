#pragma once
// The sample scores offered to a user by the instruments they play: the
// samples tagged with one of their instruments' names first (only those,
// when any sample is), then the user's own scores.

#include <span>
#include <vector>

#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::core::library {

// The samples, then the other scores, each in the given order. When some
// sample has a tag that is exactly the name of an instrument of `played`
// ("Piano", "Guitar", "Strings", "Voice", case and all), only such samples
// are kept; else (or with no instrument chosen) every sample is.
std::vector<const ScoreRecord*> order_samples_by_instruments(std::span<const ScoreRecord* const> scores,
                                                             const InstrumentProfile& played);

}  // namespace tolvarine::core::library
