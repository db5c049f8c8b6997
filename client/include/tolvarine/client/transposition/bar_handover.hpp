#pragma once
// "Fix the first bar left as printed": the bar with the lowest number among
// those the transposed drawings leave as printed, handed to the bar fixer.

#include <cstdint>
#include <optional>
#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::transposition {

// A bar as the bar fixer takes it: its page, its staff, and its place among
// the page's measures on that staff (from 1). The bar fixer's own reading
// may number the measures of a page otherwise; this place is what both
// readings agree on.
struct BarOnStaff {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  std::uint64_t ordinal = 0;
  friend bool operator==(const BarOnStaff&, const BarOnStaff&) = default;
};

// The numbered measure of the fixed score whose left edge and staff an
// undrawn bar of its page's drawing covers, the lowest bar number first and
// the first met (page, then measure order) among equals; none without a
// fixed score or such a measure.
std::optional<BarOnStaff> first_bar_left_as_printed(app::AppState& state);

// Hands that bar to the bar fixer (made the tool, the bar shown and
// highlighted); nothing happens without one or when the bar fixer cannot
// select it.
void fix_first_bar_left_as_printed(app::AppState& state);

// The bars in doubt on the transposed pages (every page when none are
// chosen) and how many bars those pages hold.
core::BarsOnPages doubtful_bars_summary(app::AppState& state);
// "Fix the first doubtful bar": the first bar in doubt of the transposed
// pages handed to the bar fixer; nothing happens when there is none.
void fix_first_doubtful_bar(app::AppState& state);

}  // namespace tolvarine::client::transposition
