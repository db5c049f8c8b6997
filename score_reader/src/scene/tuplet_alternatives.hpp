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

#include "page/page_pass.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The trial shifts the staff is read again with, in order.
inline constexpr std::array<unsigned, 2> kTupletTrialShifts{0, 1};

// The count a tuplet of `actual` notes without a written ratio stands for in
// the trial `shift`: p times 2 to the `shift` (p the largest power of two not
// above `actual`); none when `actual` is below 7 or a power of two, and none
// when the count does not fit a byte (an `actual` of 128 or more in trial 1:
// the mark stays without a count there and its bar stays refused).
std::optional<std::uint8_t> tuplet_trial_normal(std::uint8_t actual, unsigned shift);

// Whether a mark waits for the trials: no count is known and its number has
// an unwritten ratio.
bool awaits_tuplet_trials(const TupletMark& mark);

// Copies of the marks for one trial: each mark that awaits the trials takes
// its trial count (and counts as known) where it has one; every other copy
// keeps its values.
std::vector<TupletMark> tuplet_trial_marks(std::span<const TupletMark> marks, unsigned shift);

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
