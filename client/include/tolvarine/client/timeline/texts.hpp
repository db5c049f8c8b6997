#pragma once
// The rehearsal timeline's texts: the title of the moment shown, the line
// under the bar, and the time of a mark.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/timeline/state.hpp"

namespace tolvarine::client::timeline {

// "Rehearsal History (Mar 5, 3:07:09 PM)", or before the first mark; the
// banner's title.
std::string rehearsal_history_title(const TimelineState& timeline, std::optional<std::uint64_t> position);
// "2 of 3 · Text · Mar 5, 3:07:09 PM", "Present · 3 of 3", ...
std::string position_text(const TimelineState& timeline, std::optional<std::uint64_t> position);
// "Mar 5, 3:07:09 PM" in the local time zone; empty outside the calendar's range.
std::string format_mark_time(std::int64_t ms);
// Same, with the zone's offset given (minutes east of UTC) for tests.
std::string format_mark_time_at_offset(std::int64_t ms, std::int64_t offset_minutes);

}  // namespace tolvarine::client::timeline
