#include "tolvarine/core/staff_bars/duration.hpp"

#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

StaffBarDuration staff_bar_duration(const StaffBarData& bar, std::uint16_t tempo) {
  const std::uint16_t bpm = clamp_bpm(tempo);
  std::uint64_t ticks = 0;
  for (const StaffEvent& e : bar.events) ticks += staff_event_ticks(e);
  // 3360 ticks to the quarter note, one beat.
  const double seconds = static_cast<double>(ticks) / 3360.0 * 60.0 / bpm;
  return {static_cast<float>(seconds), bpm};
}

}  // namespace tolvarine::core
