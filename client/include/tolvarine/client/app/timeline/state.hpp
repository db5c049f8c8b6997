#pragma once
// The rehearsal timeline: stepping back through the dated marks of a score.
// While it is open the board shows the marks as they were and no tool is
// active.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {

struct TimelineEntry {
  std::uint64_t time_ms = 0;
  std::string label;
};

struct TimelineRecord {
  bool open = false;
  std::optional<std::uint64_t> position;  // absent: the present
  bool playing = false;
  std::vector<TimelineEntry> entries;  // in time order
  std::vector<std::uint64_t> times;    // sorted
  tools::ToolId parked_tool = tools::kNoParkedTool;
};

std::string rehearsal_history_title(const TimelineRecord& timeline, std::optional<std::uint64_t> position);
std::string timeline_position_text(const TimelineRecord& timeline, std::optional<std::uint64_t> position);
// "Mar 5, 3:07:09 PM" in the local time zone; empty outside the calendar's range.
std::string format_mark_time(std::int64_t ms);
// Same, with the zone's offset given (minutes east of UTC) for tests.
std::string format_mark_time_at_offset(std::int64_t ms, std::int64_t offset_minutes);

// The 220 x 30 slider; answers the step the user clicked or dragged to.
std::optional<std::size_t> timeline_slider(toolkit::Context& context, core::AppTheme theme, std::size_t count,
                                           std::size_t current);

// Parks the active tool while the timeline is open and gives it back after.
void sync_tool_with_timeline(TimelineRecord& timeline, tools::ToolState& tools, bool room_read_only);
void close_timeline(TimelineRecord& timeline, tools::ToolState& tools, bool room_read_only);

}  // namespace tolvarine::client::app
