#pragma once
// Drawn bars not trusted to be whole bars (a staff read as one voice): from a
// time signature on, each bar is read with a free length, placed after what
// the bar before carried over its bar line, closed at an allowed length, and
// what sounds on is carried into the next bar. Bars outside such a run hand
// their free reading to the scene. Also the pickup a meter starts with.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "staff/bar_start.hpp"
#include "staff/chord_event.hpp"
#include "staff/free_readings.hpp"
#include "staff/pickup.hpp"
#include "staff/time_signatures.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The page's counters of bars settled at one of two lengths: the first
// counts the meter, the second another length.
struct PartialCounters {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  friend bool operator==(const PartialCounters&, const PartialCounters&) = default;
};

// The bar's chords read with no length under the one-voice rule; none when
// they do not read.
using ReadUnmetered = std::function<std::optional<MeasureMusic>()>;

struct FragmentBar {
  BarRange bar;
  std::span<const MeterMark> meters;  // the staff's, in x order
  std::span<const ChordEvent> events;
  std::span<const float> bar_xs;
  std::optional<Frac> meter;  // the bar's expected length
  bool cut = false;           // the meter in force is cut time
  bool accidental_option = false;
  std::size_t measure = 0;  // the index this bar will have in the staff's measures
};

// The run of one staff and the free readings handed over.
struct FragmentRuns {
  std::optional<RunState> open;
  std::vector<PendingReading> pending;
};

// One bar of a staff read as one voice, after its other readings.
void read_fragment_bar(const FragmentBar& in, MeasureOutcome& music, FragmentRuns& runs, PartialCounters& counters,
                       const ReadUnmetered& read_unmetered);

// At a bar where a meter starts: whether the bar is a pickup. Writes only
// while no pickup is in force or when the meter changes at this bar; a bar
// not read leaves it alone. Returns whether it wrote.
bool update_pickup(const MeasureOutcome& music, std::optional<Frac> meter, bool meter_change, PickupState& pickup);

}  // namespace tolvarine::score_reader
