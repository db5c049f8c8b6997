#pragma once
// How long a staff bar sounds: every event for its value (a whole note four
// beats, each shorter value half the one before, a dot half as long again)
// at a tempo kept to 30..240 beats per minute.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

struct StaffBarDuration {
  float seconds = 0;
  std::uint16_t tempo = 0;  // the tempo the length was worked out at
  friend bool operator==(const StaffBarDuration&, const StaffBarDuration&) = default;
};

StaffBarDuration staff_bar_duration(const StaffBarData& bar, std::uint16_t tempo);

// The event that sounds `secs` into the bar played at `tempo` (kept to
// 30..240): the first whose [start, end) holds the time; none before the
// first, after the last, or for a time that is negative or not a number.
std::optional<std::size_t> staff_bar_event_at(const StaffBarData& bar, std::uint16_t tempo, float secs);

}  // namespace tolvarine::core
