/*
 * Finds the systems where a new movement may begin. Each system is compared with its predecessor
 * and with the left edge shared by most systems, and every sign found is recorded as a reason. The
 * first system is never listed, having no predecessor, and an indent counts only alongside another
 * reason.
 */
#include "tolvarine/score_reader/movements/movement_starts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "movements/selections.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
namespace {

std::int32_t thousandths(float x) {
  // A NaN would pass through the clamp, and converting it or an out-of-range value to an integer
  // is undefined.
  if (std::isnan(x)) return 0;
  const double v = std::round(static_cast<double>(x) * 1000);
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

// The left edge most systems start at: (thousandths of the page, systems)
// tallies, the largest first.
float usual_left_edge(std::span<const SystemSummary> systems) {
  std::vector<std::pair<std::int32_t, std::uint64_t>> bins;
  for (const SystemSummary& s : systems) {
    const std::int32_t v = thousandths(s.x0);
    // A bin keeps the value that opened it and takes neighbours one thousandth away: with a bin at
    // 80, 81 joins it but 82 opens another. Widening to 64 bits keeps the difference from
    // overflowing.
    auto bin = std::find_if(bins.begin(), bins.end(),
                            [&](const auto& b) { return std::llabs(std::int64_t{b.first} - v) < 2; });
    if (bin == bins.end()) bins.push_back({v, 1});
    else ++bin->second;
  }
  if (bins.empty()) return 0;
  // Equal tallies put the smaller edge first, so a tie is settled towards the left.
  sort_bar_marks(bins);
  return static_cast<float>(static_cast<double>(bins.front().first) / 1000);
}

}  // namespace

std::vector<MovementStart> find_movement_starts(std::span<const SystemSummary> systems) {
  std::vector<MovementStart> out;
  if (systems.size() < 2) return out;
  std::map<std::string, std::set<std::size_t>> heading_pages;
  for (const SystemSummary& s : systems)
    if (s.heading) heading_pages[heading_letters(*s.heading)].insert(s.page);
  auto heading_of = [&](const SystemSummary& s) -> std::optional<std::string> {
    // Headings whose letters recur on two or more pages are treated as running titles and give no
    // reason.
    if (!s.heading || heading_pages[heading_letters(*s.heading)].size() >= 2) return std::nullopt;
    return s.heading;
  };
  const float edge = usual_left_edge(systems);
  for (std::size_t i = 1; i < systems.size(); ++i) {
    const SystemSummary& s = systems[i];
    const SystemSummary& p = systems[i - 1];
    const auto heading = heading_of(s);
    std::vector<MovementReason> reasons;
    if (heading) reasons.push_back(MovementReason::Heading);
    if (p.ends_final) reasons.push_back(MovementReason::AfterFinalBar);
    if (p.bar_number) {
      const bool next_numbered = i + 1 < systems.size() && systems[i + 1].bar_number;
      // One of these two numbers must be set, which also ensures that `numbers` below is not
      // empty; all_of would accept an empty list.
      if (s.bar_number || next_numbered) {
        std::vector<std::optional<std::uint32_t>> later;
        for (std::size_t k = i; k < systems.size(); ++k) later.push_back(systems[k].bar_number);
        const std::vector<std::uint32_t> numbers = first_flagged_values(later, 2);
        // Both of the next two numbers must be lower, so one misread number is not enough: after
        // 57, the pair 1 and 6 is a restart, while 5 and 62 is not.
        if (std::all_of(numbers.begin(), numbers.end(), [&](std::uint32_t n) { return n < *p.bar_number; }))
          reasons.push_back(MovementReason::BarNumbersRestart);
      }
    }
    // With a usual edge of 0.080, a system at 0.095 is indented and one at 0.090 is not.
    if (s.x0 - edge > 0.012f) reasons.push_back(MovementReason::Indented);
    const bool listed = reasons.size() >= 2 || (reasons.size() == 1 && reasons[0] != MovementReason::Indented);
    if (listed) out.push_back({std::move(reasons), heading, s.page, s.top_staff});
  }
  return out;
}

}  // namespace tolvarine::score_reader
