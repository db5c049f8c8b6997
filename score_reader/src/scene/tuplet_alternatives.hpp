#pragma once
// Tuplets of seven or more notes whose ratio is not written: the staff is
// read twice more, with n:p and with n:2p (p the largest power of two not
// above n), and a bar refused for its tuplet takes the one alternative that
// fills it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The two ratios' second numbers for a tuplet of n notes: p and 2p; none
// when n is below 7 or a power of two.
std::optional<std::array<std::uint8_t, 2>> unwritten_tuplet_ratios(std::uint8_t n);

// One reading of the staff with the other ratio.
struct TupletAlternative {
  std::span<const Measure> bars;
};

// Every bar refused with the culprit Tuplet is replaced by the bar at the
// same index of the one alternative whose bar there is read, fills its
// expected length and starts where it does; returns whether the staff's last
// bar was replaced and by which alternative (its end notes then hold).
std::optional<std::size_t> settle_tuplet_bars(std::vector<Measure>& bars,
                                              const std::array<TupletAlternative, 2>& alternatives);

}  // namespace tolvarine::score_reader
