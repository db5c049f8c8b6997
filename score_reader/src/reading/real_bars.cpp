/*
 * Decides in two stages whether a measure counts as a bar. bar_verdict settles what the staff
 * alone can settle and gives none only for an empty bar touching an end of its staff.
 * counts_as_bar takes that none as no, while counts_as_bar_in_part lets overlapping bars on other
 * staves decide.
 */
#include "reading/real_bars.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvarine::score_reader {

namespace {

bool is_empty_bar(const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; }

// The answer of counts_as_bar, or none where an empty edge bar is dropped.
std::optional<bool> bar_verdict(const PageNotation& page, std::uint64_t staff, std::size_t n) {
  if (n >= page.measures.size()) return false;
  const Measure& m = page.measures[n];
  if (m.staff != staff) return false;
  // Without a staff record there are no ends to compare with, so even an empty bar counts.
  if (m.staff >= page.staves.size()) return true;
  if (!is_empty_bar(m)) return true;
  const auto same_staff = [&](const Measure& o) { return o.staff == m.staff; };
  const bool first = std::none_of(page.measures.begin(), page.measures.begin() + n, same_staff);
  const bool later = std::any_of(page.measures.begin() + n + 1, page.measures.end(), same_staff);
  const Staff& s = page.staves[m.staff];
  const bool starts = std::fabs(m.x0 - s.x0) < 0.0001f;
  const bool ends = std::fabs(m.x1 - s.x1) < 0.0001f;
  // Stays true for a bar between two others of its staff; a staff's only bar is dropped when it
  // touches either end.
  bool counts = true;
  if (first && later) counts = !starts;
  if (first && !later) counts = !starts && !ends;
  if (!first && !later) counts = !ends;
  if (counts) return true;
  return std::nullopt;
}

}  // namespace

bool counts_as_bar(const PageNotation& page, std::uint64_t staff, std::size_t n) {
  return bar_verdict(page, staff, n).value_or(false);
}

bool counts_as_bar_in_part(const PageNotation& page, std::uint64_t staff, std::size_t n,
                           std::span<const std::vector<std::pair<const Measure*, std::uint64_t>>> part_bars) {
  if (const auto verdict = bar_verdict(page, staff, n)) return *verdict;
  const Measure& m = page.measures[n];
  for (const auto& list : part_bars)
    for (const auto& [e, e_staff] : list) {
      if (e_staff == m.staff) continue;
      // Negative when the bars lie apart. Bars 10 to 20 and 14 to 40 share 6, more than half of
      // the narrower 10, so the bar counts.
      const float overlap = std::min(m.x1, e->x1) - std::max(m.x0, e->x0);
      if (overlap > 0.5f * std::min(m.x1 - m.x0, e->x1 - e->x0)) return true;
    }
  return false;
}

}  // namespace tolvarine::score_reader
