#pragma once
// The plain reading of a bar whose chords do not lay out in voices: its
// chords and rests left to right as columns, each lasting the shortest value
// in it, the onsets following from the column values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "staff/chord_event.hpp"
#include "tolvarine/base/flat_map.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One head of a column reading.
struct ColumnNote {
  Frac onset;
  Frac dur;  // its chord's own value
  std::uint8_t midi = 0;
  std::uint8_t down = 0;  // 0 for an up stem, 1 for a down stem or none
  std::size_t head = 0;   // symbol index
  friend bool operator==(const ColumnNote&, const ColumnNote&) = default;
};

struct ColumnReading {
  Frac length;
  std::vector<ColumnNote> notes;  // in column order
  friend bool operator==(const ColumnReading&, const ColumnReading&) = default;
};

using ChordRefs = std::span<const ChordEvent* const>;
// MIDI number of each pitched head (symbol index).
using HeadMidi = base::FlatMap<std::size_t, std::uint8_t>;
// Turns a column reading (length, notes) into bar music; the staff reader
// binds it to its voice placement with the staff's ties and head positions.
using PlaceColumnNotes = std::function<MeasureMusic(Frac length, std::span<const ColumnNote> notes)>;

// The events that are not full-bar rests, in order.
std::vector<const ChordEvent*> events_without_bar_rests(ChordRefs events);

// Runs of x-sorted events within the tolerance (page units) of their
// column's first event; the rest tolerance applies to a rest being tested.
// Each column is a run of `events`, which must outlive the columns.
std::vector<ChordRefs> group_columns(ChordRefs events, float chord_tolerance, float rest_tolerance);

// The shortest value of each column; none when a column is empty.
std::optional<std::vector<Frac>> column_durations(std::span<const ChordRefs> columns);

// The column reading of x-sorted events; with the spacing rule, columns
// spaced like the shortest value get that value. None when a head has no
// pitch (or, with the rule, when no shortest column has one after it).
std::optional<ColumnReading> read_columns(ChordRefs events, float chord_tolerance, float rest_tolerance,
                                          bool spacing_rule, const HeadMidi& pitches);

// A bar (events in any order) read by columns into music, when it has a note
// and, with an expected length, fills exactly that.
std::optional<MeasureMusic> read_bar_by_columns(ChordRefs events, std::optional<Frac> expected, float space,
                                                const HeadMidi& pitches, const PlaceColumnNotes& place);

// The first of four column readings (rest tolerance 0.75 or 1.25 spaces,
// without and with the spacing rule) whose length passes `test`.
std::optional<ColumnReading> try_column_readings(ChordRefs events, float space, const HeadMidi& pitches,
                                                 const std::function<bool(Frac)>& test);

}  // namespace tolvarine::score_reader
