/*
 * Matches a glyph's print in two steps: print_candidates narrows the table and measures each entry
 * left, then choose_print ranks them and judges whether the nearest stands out.
 */
#include "page/print_match.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

std::vector<PrintCandidate> print_candidates(std::span<const PrintEntry> table, std::uint32_t klass, float aspect,
                                             const CoveragePrint& print) {
  std::vector<PrintCandidate> out;
  for (const PrintEntry& e : table) {
    // The negated test also turns away a NaN aspect ratio, which matches no entry.
    if (e.klass != klass || !(std::fabs(e.aspect - aspect) < 0.12f)) continue;
    out.push_back(
        {static_cast<unsigned>(std::popcount(e.print[0] ^ print[0]) + std::popcount(e.print[1] ^ print[1])), e.symbol});
  }
  return out;
}

std::optional<PrintChoice> choose_print(std::vector<PrintCandidate> candidates) {
  if (candidates.empty()) return std::nullopt;
  base::sort_stable(candidates.begin(), candidates.end(), [](const PrintCandidate& a, const PrintCandidate& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.symbol < b.symbol;
  });
  const PrintCandidate& best = candidates.front();
  bool accepted = best.distance <= 20;
  // After the sort the first other symbol is the nearest rival; further prints of the best symbol
  // do not count against it. Distances 12 and 14 for a 4, then 19 for a 9, are refused, as 19 is
  // under 12 + 8.
  for (const PrintCandidate& c : candidates)
    if (c.symbol != best.symbol) {
      accepted = accepted && c.distance >= best.distance + 8;
      break;
    }
  return PrintChoice{accepted, best.symbol};
}

}  // namespace tolvarine::score_reader
