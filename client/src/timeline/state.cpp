#include "tolvarine/client/timeline/state.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace tolvarine::client::timeline {
namespace {

// The moment just before the first mark: nothing shows.
std::uint64_t before_first_mark(const TimelineState& t) { return t.times.front() == 0 ? 0 : t.times.front() - 1; }

// The position of step `n` (0: before the first mark); the times are not empty.
std::uint64_t position_of_step(const TimelineState& t, std::size_t n) {
  return n == 0 ? before_first_mark(t) : t.times[n - 1];
}

void stop(TimelineState& t) {
  t.playing = false;
  t.elapsed_ms = 0;
}

}  // namespace

std::size_t steps_at_or_before(const TimelineState& t, std::uint64_t at) {
  return static_cast<std::size_t>(std::upper_bound(t.times.begin(), t.times.end(), at) - t.times.begin());
}

std::size_t timeline_showing(const TimelineState& t) {
  return t.position ? steps_at_or_before(t, *t.position) : t.times.size();
}

void set_marks(TimelineState& t, const core::LayerEntries& layers) {
  t.entries.clear();
  t.times.clear();
  for (const core::LayerRecord& r : layers.entries) {
    // Marks whose id carries no creation time always show; they are no step.
    if (r.created_ms == 0) continue;
    t.entries.push_back({r.created_ms, r.label, r.id, r.anchor});
    if (t.times.empty() || t.times.back() != r.created_ms) t.times.push_back(r.created_ms);
  }
}

const TimelineEntry* entry_at_or_before(const TimelineState& t, std::uint64_t at) {
  auto it = std::upper_bound(t.entries.begin(), t.entries.end(), at,
                             [](std::uint64_t v, const TimelineEntry& e) { return v < e.time_ms; });
  return it == t.entries.begin() ? nullptr : &*(it - 1);
}

void go_to_start(TimelineState& t) {
  stop(t);
  if (t.times.empty()) t.position.reset();
  else t.position = before_first_mark(t);
}

void step_back(TimelineState& t) {
  stop(t);
  if (t.times.empty()) {
    t.position.reset();
    return;
  }
  const std::size_t b = timeline_showing(t);
  t.position = position_of_step(t, b == 0 ? 0 : b - 1);
}

void step_forward(TimelineState& t) {
  stop(t);
  const std::size_t b = timeline_showing(t);
  // Stepping onto the newest mark is the present.
  if (b + 1 < t.times.size()) t.position = t.times[b];
  else t.position.reset();
}

void timeline_seek(TimelineState& t, std::size_t n) {
  stop(t);
  if (n < t.times.size()) t.position = position_of_step(t, n);
  else t.position.reset();
}

void timeline_toggle_play(TimelineState& t) {
  t.elapsed_ms = 0;
  if (t.playing) {
    t.playing = false;
    return;
  }
  if (t.times.empty()) return;
  // From the present, playback starts before the first mark.
  if (!t.position) t.position = before_first_mark(t);
  t.playing = true;
}

void recheck(TimelineState& t) {
  if (t.position && !t.times.empty() && timeline_showing(t) < t.times.size()) return;
  t.position.reset();
  stop(t);
}

void next_speed(TimelineState& t) { t.speed = t.speed >= 2 ? 0 : static_cast<std::uint8_t>(t.speed + 1); }

bool advance_timeline(TimelineState& t, std::uint64_t ms) {
  if (!t.playing) return false;
  const std::optional<std::uint64_t> before = t.position;
  t.elapsed_ms = ms > std::numeric_limits<std::uint64_t>::max() - t.elapsed_ms
                     ? std::numeric_limits<std::uint64_t>::max()
                     : t.elapsed_ms + ms;
  const std::uint64_t step = 250u >> std::min<std::uint8_t>(t.speed, 2);
  while (t.elapsed_ms >= step) {
    const std::size_t next = timeline_showing(t);
    // The last stretch ends at the present, not at the newest mark.
    if (t.times.size() < 2 || next + 1 >= t.times.size()) {
      stop(t);
      t.position.reset();
      break;
    }
    t.position = t.times[next];
    t.elapsed_ms -= step;
  }
  return t.position != before;
}

void sync_tool_with_timeline(TimelineState& t, records::ToolState& tools, bool room_read_only) {
  if (!t.open) {
    // A room that lets this user only look keeps the tool parked until
    // editing is allowed again and the timeline is closed once more.
    if (t.parked_tool == records::kNoParkedTool || room_read_only) return;
    const records::ToolId parked = std::exchange(t.parked_tool, records::kNoParkedTool);
    if (tools.active_tool == 0) tools.active_tool = parked;
    return;
  }
  if (tools.active_tool != 0) {
    if (t.parked_tool == records::kNoParkedTool) t.parked_tool = tools.active_tool;
    tools.active_tool = 0;
  }
  tools.selection.reset();
  tools.hover.reset();
}

void close_timeline(TimelineState& t, records::ToolState& tools, bool room_read_only) {
  t.open = false;
  t.position.reset();
  stop(t);
  t.entries.clear();
  t.times.clear();
  t.document.reset();
  t.revision.reset();
  t.last_play_ms.reset();
  sync_tool_with_timeline(t, tools, room_read_only);
}

}  // namespace tolvarine::client::timeline
