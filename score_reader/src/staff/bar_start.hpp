#pragma once
// The start of one bar of the staff reader's walk over the bar lines: whether
// a time signature starts or changes in it, the clef in force, the length it
// should have, and whether it is read at all or refused by the marks in it.

#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "staff/clefs.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/time_signatures.hpp"

namespace tolvarine::score_reader {

// A bar: left <= x < right.
struct BarRange {
  float left = 0;
  float right = 0;
  bool holds(float x) const { return left <= x && x < right; }
};

struct BarStartInput {
  const StaffGeometry& geometry;
  std::span<const StaffSymbol> symbols;
  std::span<const StemLine> stems;  // usable
  std::span<const ChordEvent> events;
  std::span<const MeterMark> meters;  // in x order
  std::span<const ClefMark> clefs;    // in symbol order
  std::span<const CulpritMark> marks;
  std::optional<WrittenMeter> carried_meter;
  bool pending_meter_change = false;
  bool unpitched = false;
};

struct BarStart {
  enum class Decision : std::uint8_t { Read, ReadFromCheckpoint, Refuse };
  bool empty = true;  // no chord or rest in the bar
  bool meter_change = false;
  std::optional<Clef> clef;  // none: no clef in force
  std::optional<Frac> expected;
  Decision decision = Decision::Read;
  Culprit culprit = Culprit::Empty;  // of the first mark, or Unpitched
  std::optional<float> culprit_x;    // page x of the deciding mark
};

BarStart start_bar(const BarStartInput& in, BarRange bar);

// The last time signature left of the bar's end, `meters` in x order; one
// inside the bar after all of its chords and rests is the next bar's
// (MuseScore sets a new meter before the start-repeat sign of the bar it
// opens, with no bar line of its own). None where no signature stands so.
const MeterMark* meter_mark_in_force(std::span<const MeterMark> meters, BarRange bar,
                                     std::span<const ChordEvent> events);

}  // namespace tolvarine::score_reader
