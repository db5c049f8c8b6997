#pragma once
// The notes still sounding where a staff ends, kept for the same staff of
// the next system.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "staff/free_readings.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// A note sounding at the end of a staff: its pitch, and its diatonic step
// when known.
struct CarriedEnd {
  std::uint32_t has_step = 0;
  std::int32_t step = 0;
  std::uint8_t midi = 0;
  friend bool operator==(const CarriedEnd&, const CarriedEnd&) = default;
};

// The staff's last bar that is not empty must be read: the heads tied on
// past the staff's end (looked up in `pitches`, with their step from `steps`
// when it has one; a head without a pitch gives none at all), then the notes
// and held notes that last to the bar's end. None when that bar is refused
// or every bar is empty.
std::optional<std::vector<CarriedEnd>> staff_end_notes(std::span<const Measure> bars,
                                                       const std::set<std::uint64_t>* carried,
                                                       const HeadPitches& pitches, const HeadSteps& steps);

// Appends a staff's free readings to the page's list, each bar index moved
// on by `offset` (the bars the page held before this staff's).
void shift_bar_indexes(std::vector<PendingReading> records, std::vector<PendingReading>& page, std::size_t offset);

}  // namespace tolvarine::score_reader
