#pragma once
// How long a staff bar sounds: every event for its value (a whole note four
// beats, each shorter value half the one before, a dot half as long again)
// at a tempo kept to 30..240 beats per minute.

#include <cstdint>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

struct StaffBarDuration {
  float seconds = 0;
  std::uint16_t tempo = 0;  // the tempo the length was worked out at
  friend bool operator==(const StaffBarDuration&, const StaffBarDuration&) = default;
};

StaffBarDuration staff_bar_duration(const StaffBarData& bar, std::uint16_t tempo);

}  // namespace tolvarine::core
