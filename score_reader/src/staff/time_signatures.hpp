#pragma once
// The time signatures of one staff: stacked digit groups and the common-time
// and cut-time symbols.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Where a time signature stands and what it means.
struct MeterMark {
  float x = 0;
  std::optional<WrittenMeter> meter;
  friend bool operator==(const MeterMark&, const MeterMark&) = default;
};

// The meter of a written numerator over a written denominator: the bar
// length reduced, grouped in threes of 1/denominator when the numerator is a
// multiple of 3 and the denominator at least 8.
WrittenMeter meter_of(std::uint32_t numerator, std::uint32_t denominator);

// Whether a digit stands where a time signature's digits stand: on the
// staff, from half a space above its top line to half a space below its
// bottom line, at least 0.8 of the typical notehead height tall. The digits
// of any music font or outline family pass through the same test; smaller
// digits and digits off the staff are fingerings, tuplet numbers or text.
bool is_time_signature_digit(const StaffSymbol& digit, const StaffGeometry& geometry, float typical_head_height);

// The staff's time signatures sorted by x (stable); the symbols they were
// read from are claimed. Digits below 0.8 of the typical notehead height are
// not considered.
std::vector<MeterMark> read_time_signatures(std::span<const StaffSymbol> symbols, const StaffGeometry& geometry,
                                            float typical_head_height, std::span<std::uint8_t> claimed);

}  // namespace tolvarine::score_reader
