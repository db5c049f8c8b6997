#pragma once
// One bar of a timeline: its length as read from its measures and the
// instants at which its notes start, in quarter-note beats. Score following
// and the acoustic page turn string bars together along the play order.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One instant of a timeline.
struct TimelineEvent {
  std::vector<std::pair<bool, std::uint8_t>> notes;  // (treble clef, midi), no midi twice
  double beat = 0;                                   // from the start of the timeline
  double gap = 0;  // beats to the next event (or the timeline's end); `beat` until filled in
  std::uint64_t page = 0;
  std::uint64_t system = 0;
  std::uint64_t bar = 0;
  bool closing = false;  // on the last system of a passage
  friend bool operator==(const TimelineEvent&, const TimelineEvent&) = default;
};

// The length of the bar on `page`: the largest of its measures' music
// lengths (read, else partial) and expected lengths; nothing when none of
// them gives one.
std::optional<Frac> bar_length(const ReadingBar& bar, const PageNotation& page);

// Appends the bar's note onsets from `start` (beats) to `timeline`: notes of
// the measures that start within 1e-6 beats of each other in one bar share
// an event. Never fails.
void bar_timeline_events(std::span<const Measure> measures, const ReadingBar& bar, double start,
                         std::vector<TimelineEvent>& timeline);

}  // namespace tolvarine::score_reader
