#pragma once
// Bars read with a free length, fitted into the bar structure afterwards:
// placed after what the previous fragment carried over the bar line, closed
// at an allowed length, and what sounds across that bar line carried on.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A note that sounds across a bar line into the next bar.
struct CarriedNote {
  PagePoint head;
  Frac onset;  // 0/1
  Frac dur;    // the part in the next bar
  std::uint8_t midi = 0;
  std::uint8_t voice = 0;
  std::optional<std::int32_t> step;
  friend bool operator==(const CarriedNote&, const CarriedNote&) = default;
};

// What a run of fragments hands to its next bar: the part of that bar that
// is already filled, and the notes that fill it.
struct RunState {
  Frac offset{0, 1};
  std::vector<CarriedNote> carried;
  friend bool operator==(const RunState&, const RunState&) = default;
};

// A free reading of a bar that the staff reader had no open run for.
struct PendingReading {
  MeasureMusic reading;
  std::vector<Frac> allowed;  // the bar lengths it may be closed at
  std::size_t measure = 0;    // its bar in the page's measures
  bool ends_staff = false;    // its right bar line is the staff's last
};

// A bar reading and the run state that follows it.
struct FreeCandidate {
  MeasureMusic reading;
  RunState run;
};

// The reading placed after the run's offset and closed at length L, notes
// that overrun L carried into the next bar; none when it does not fit.
std::optional<FreeCandidate> fit_free_reading(MeasureMusic reading, const RunState& run, Frac length, bool ends_staff);

// fit_free_reading of a copy of the reading at every allowed length, in order.
std::vector<FreeCandidate> fit_at_allowed_lengths(const MeasureMusic& reading, const RunState& run,
                                                  std::span<const Frac> lengths, bool ends_staff);

// The scene's second pass over the pending readings of a page: a reading is
// fitted after the bar joined just before it on its staff, or aligned with
// the notes of the other staves of its system starting at its bar (heads
// within `x_tolerance`), and taken when exactly one allowed length fits.
// Passes repeat while they join a bar; readings left over are dropped.
void join_pending_readings(std::vector<Measure>& measures, std::vector<PendingReading> pending,
                           std::span<const std::uint64_t> systems, float x_tolerance);

}  // namespace tolvarine::score_reader
