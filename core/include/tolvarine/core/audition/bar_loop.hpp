#pragma once
// The bars of an auditioned passage as a tap finds them, and the audition's
// loop: a tap on a bar loops it, a second tap on the same bar ends the loop,
// a tap on another bar moves it there.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/core/audition/passage.hpp"

namespace tolvarine::core::audition {

// A time range of the passage in seconds, from and to.
using LoopRange = std::pair<float, float>;

// A bar's box in page fractions and the range it plays in, when it has one.
struct AuditionBar {
  std::optional<LoopRange> loop_range;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

struct AuditionLoop {
  bool on = false;
  LoopRange range{0, 0};
  friend bool operator==(const AuditionLoop&, const AuditionLoop&) = default;
};

// The passage's bars on its page: each measure that holds notes of the
// passage, boxed by the measure and its staff, looping from its first note's
// onset to the next bar's start (the passage's end for the last one).
std::vector<AuditionBar> passage_bars(const score_reader::PageNotation& page, const AuditionPassage& passage);

// The range of the first bar that has one and whose box holds the point:
// x0 <= x < x1, and y within 0.01 of the page's height above or below the
// box.
std::optional<LoopRange> audition_bar_at(float x, float y, std::span<const AuditionBar> bars);

// The loop after a tap on a bar of `range`: on over that range, or off when
// it was already on over exactly that range.
AuditionLoop toggle_audition_loop(const AuditionLoop& loop, LoopRange range);

}  // namespace tolvarine::core::audition
