#pragma once
// The bars of an auditioned passage as a tap finds them, and the audition's
// loop: a tap on a bar loops it, a second tap on the same bar ends the loop,
// a tap on another bar moves it there.

#include <optional>
#include <span>
#include <utility>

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

// The range of the first bar that has one and whose box holds the point:
// x0 <= x < x1, and y within 0.01 of the page's height above or below the
// box.
std::optional<LoopRange> audition_bar_at(float x, float y, std::span<const AuditionBar> bars);

// The loop after a tap on a bar of `range`: on over that range, or off when
// it was already on over exactly that range.
AuditionLoop toggle_audition_loop(const AuditionLoop& loop, LoopRange range);

}  // namespace tolvarine::core::audition
