/*
 * Turns a staff bar's events into time: the length of the bar, and the event that covers a given
 * second. Both clamp the tempo the same way.
 */
#include "tolvarine/core/staff_bars/duration.hpp"

#include <cmath>

#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

// Four quarters at 120 bpm are 13440 ticks, or 2 seconds.
StaffBarDuration staff_bar_duration(const StaffBarData& bar, std::uint16_t tempo) {
  const std::uint16_t bpm = clamp_bpm(tempo);
  std::uint64_t ticks = 0;
  for (const StaffEvent& e : bar.events) ticks += staff_event_ticks(e);
  // 3360 ticks to the quarter note, one beat.
  const double seconds = static_cast<double>(ticks) / 3360.0 * 60.0 / bpm;
  return {static_cast<float>(seconds), bpm};
}

std::optional<std::size_t> staff_bar_event_at(const StaffBarData& bar, std::uint16_t tempo, float secs) {
  if (!std::isfinite(secs) || secs < 0) return std::nullopt;
  const double seconds_per_tick = 60.0 / 3360.0 / clamp_bpm(tempo);
  std::uint64_t start = 0;
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    const std::uint64_t end = start + staff_event_ticks(bar.events[i]);
    // Each event owns its start but not its end, so a time on the border belongs to the later
    // event, and an event of zero ticks never matches.
    if (static_cast<double>(start) * seconds_per_tick <= secs && secs < static_cast<double>(end) * seconds_per_tick)
      return i;
    start = end;
  }
  return std::nullopt;
}

}  // namespace tolvarine::core
