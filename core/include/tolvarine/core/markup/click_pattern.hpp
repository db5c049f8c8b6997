#pragma once
// The clicks of one cycle of the metronome or of a metric ruler, as the click
// track player loops them.

#include <cstdint>
#include <vector>

namespace tolvarine::core {

struct ClickEvent {
  std::uint32_t time_ms = 0;     // from the start of the cycle
  std::uint32_t slot = 0;        // beat index, or 2 × beat + 1 for an offbeat
  std::uint32_t slot_count = 0;  // slots in the cycle
  // The click sound. For a metric ruler it also marks the hand: 0 the top
  // rail's pulse, 1 the bottom rail's, 2 both; 3 a beat, 4 the first beat.
  std::uint8_t sound = 0;
  friend bool operator==(const ClickEvent&, const ClickEvent&) = default;
};

struct ClickPattern {
  std::vector<ClickEvent> events;  // in time order
  std::uint32_t cycle_ms = 0;
  std::uint32_t cycle_beats = 0;
  friend bool operator==(const ClickPattern&, const ClickPattern&) = default;
};

}  // namespace tolvarine::core
