#pragma once
// The rehearsal timeline's state: the dated marks of the open score, the
// moment the board shows (absent: the present), its playback, and the moves
// of that moment. While the timeline is open nothing can be drawn and no
// tool is active; the tool in use waits in `parked_tool`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/layers.hpp"

namespace tolvarine::crdt {
class Doc;
}

namespace tolvarine::client::timeline {

// One dated mark: its creation time, the name of its kind, and where it lies
// when its record places it.
struct TimelineEntry {
  std::uint64_t time_ms = 0;
  std::string label;
  std::string id;
  std::optional<core::ArrivalAnchor> anchor;
};

struct TimelineState {
  bool open = false;
  // The moment shown: the marks made at or before it show. Absent: the
  // present, every mark shows.
  std::optional<std::uint64_t> position;
  bool playing = false;
  std::uint8_t speed = 0;              // 0, 1, 2: "1x", "2x", "4x"
  std::uint64_t elapsed_ms = 0;        // gathered toward the next playback step
  std::vector<TimelineEntry> entries;  // by time, then id
  // The distinct creation times of the entries, ascending: one step each
  // (marks made in the same millisecond come and go together).
  std::vector<std::uint64_t> times;
  // What the entries were built from: the markup document and its layers'
  // fingerprint then.
  std::weak_ptr<const crdt::Doc> document;
  std::optional<core::LayerFingerprint> revision;
  // The frame time of the previous playing frame, in milliseconds.
  std::optional<std::int64_t> last_play_ms;
  records::ToolId parked_tool = records::kNoParkedTool;
};

// The number of steps made at or before `at`, and showing at the position
// (all of them at the present).
std::size_t steps_at_or_before(const TimelineState& timeline, std::uint64_t at);
std::size_t timeline_showing(const TimelineState& timeline);
// The entries and times from the layer entries: the dated marks only.
void set_marks(TimelineState& timeline, const core::LayerEntries& layers);
// The newest entry made at or before `at`; none when there is none.
const TimelineEntry* entry_at_or_before(const TimelineState& timeline, std::uint64_t at);

// Moves of the position; each stops playback except `timeline_toggle_play`.
void go_to_start(TimelineState& timeline);
void step_back(TimelineState& timeline);
void step_forward(TimelineState& timeline);
// To step `n` (0: before the first mark); at or past the last, the present.
void timeline_seek(TimelineState& timeline, std::size_t n);
void timeline_toggle_play(TimelineState& timeline);
// Back at the present when every mark shows (after the marks were rebuilt).
void recheck(TimelineState& timeline);
// The next speed of the chip: 0, 1, 2, 0...
void next_speed(TimelineState& timeline);
// Playback over `ms` more milliseconds: one step every 250 ms shifted right
// by the speed, ending at the present. Answers whether the position changed.
bool advance_timeline(TimelineState& timeline, std::uint64_t ms);

// Parks the active tool while the timeline is open and gives it back after,
// unless the room lets this user only look; forgets the selection while open.
void sync_tool_with_timeline(TimelineState& timeline, records::ToolState& tools, bool room_read_only);
// Closes the timeline and gives the parked tool back; the speed stays.
void close_timeline(TimelineState& timeline, records::ToolState& tools, bool room_read_only);

}  // namespace tolvarine::client::timeline
