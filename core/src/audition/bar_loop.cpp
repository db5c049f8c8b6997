/*
 * Gives each bar of a passage a time range to loop, finds the bar under a point and switches the
 * loop on or off.
 */
#include "tolvarine/core/audition/bar_loop.hpp"

#include <algorithm>

namespace tolvarine::core::audition {

namespace {
constexpr float kVerticalReach = 0.01f;
}

// A bar starts at its earliest note on the same staff; bars without notes are left out.
std::vector<AuditionBar> passage_bars(const score_reader::PageNotation& page, const AuditionPassage& passage) {
  std::vector<AuditionBar> bars;
  std::vector<float> starts;
  for (const score_reader::Measure& m : page.measures) {
    if (m.staff >= page.staves.size()) continue;
    std::optional<float> start;
    for (const PassageNote& n : passage.notes)
      if (n.staff == m.staff && m.x0 <= n.x && n.x < m.x1) start = std::min(start.value_or(n.onset_secs), n.onset_secs);
    if (!start) continue;
    const score_reader::Staff& staff = page.staves[m.staff];
    bars.push_back({LoopRange{*start, 0}, m.x0, m.x1, staff.top, staff.bottom});
    starts.push_back(*start);
  }
  std::sort(starts.begin(), starts.end());
  for (AuditionBar& bar : bars) {
    // The end is the next strictly later start on any staff, so bars starting together share a
    // range: starts 0, 0, 2 give 0–2 twice, then 2 to the end.
    const auto next = std::upper_bound(starts.begin(), starts.end(), bar.loop_range->first);
    bar.loop_range->second = next == starts.end() ? std::max(passage.duration_secs, bar.loop_range->first) : *next;
  }
  return bars;
}

std::optional<LoopRange> audition_bar_at(float x, float y, std::span<const AuditionBar> bars) {
  for (const AuditionBar& bar : bars) {
    if (!bar.loop_range) continue;
    if (bar.x0 <= x && x < bar.x1 && bar.y0 - kVerticalReach <= y && y < bar.y1 + kVerticalReach) return bar.loop_range;
  }
  return std::nullopt;
}

// Choosing the looping range again stops it but keeps the range; another range replaces it.
AuditionLoop toggle_audition_loop(const AuditionLoop& loop, LoopRange range) {
  if (loop.on && loop.range == range) return {false, loop.range};
  return {true, range};
}

}  // namespace tolvarine::core::audition
