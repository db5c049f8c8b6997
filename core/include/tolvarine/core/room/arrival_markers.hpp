#pragma once
// How the markers of the arrival flash board show on a page over their
// 1.2 s: a soft spot that swells in its first 120 ms and fades, and a ring
// that widens from it and fades.

#include <cstdint>
#include <vector>

#include "tolvarine/core/room/arrival_board.hpp"

namespace tolvarine::core {

inline constexpr std::uint64_t kArrivalMarkerMs = 1200;

// Radii in screen points, opacities 0 to 1; the position as stored.
struct ArrivalMarkerLook {
  float marker_radius = 0, marker_alpha = 0;
  float ring_radius = 0, ring_alpha = 0;
  float x = 0, y = 0;
  std::uint16_t page_index = 0;
  bool operator==(const ArrivalMarkerLook&) const = default;
};
// The markers shown at t (milliseconds of the board's clock), oldest first;
// a marker is gone once it is 1.2 s old.
std::vector<ArrivalMarkerLook> arrival_markers_at(const ArrivalFlashBoard& board, std::uint64_t t);

}  // namespace tolvarine::core
