/*
 * Finds the note head a fingering belongs to by measuring, sorting and then testing the two
 * nearest heads. fingering_head runs the steps in that order; nearest_clear_head looks at the
 * first two entries only, so its input must already be sorted.
 */
#include "export_parts/fingering/head_ranking.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

std::optional<float> fingering_staff_space(const PageNotation& page, const DetectedFingering& fingering) {
  if (fingering.staff_index >= page.staves.size()) return std::nullopt;
  const Staff& staff = page.staves[fingering.staff_index];
  const float space = (staff.bottom - staff.top) * 0.25f;
  // Written as a negation so that a NaN height is refused too; rank_heads divides by this value.
  if (!(space > 0)) return std::nullopt;
  return space;
}

std::vector<RankedHead> rank_heads(std::span<const HeadCandidate> heads, float centre_x, float centre_y, float space) {
  std::vector<RankedHead> out;
  out.reserve(heads.size());
  for (const HeadCandidate& h : heads) {
    // With a space of 0.01, a head 0.027 to the side and 0.015 below gives 2 and 1.5, hence a
    // distance of 2.5.
    const float dx = (centre_x - h.x) / 1.35f / space;
    const float dy = (centre_y - h.y) / space;
    out.push_back({h.slot, h.bar, std::sqrt(dx * dx + dy * dy), h.head});
  }
  return out;
}

void sort_by_distance(std::vector<RankedHead>& ranked) {
  base::sort_stable(ranked.begin(), ranked.end(),
                    [](const RankedHead& a, const RankedHead& b) { return base::total_less(a.distance, b.distance); });
}

std::optional<RankedHead> nearest_clear_head(std::span<const RankedHead> sorted) {
  if (sorted.empty()) return std::nullopt;
  const float d1 = sorted[0].distance;
  if (!(d1 <= 2.5f)) return std::nullopt;
  // A nearest head at 1.0 is taken if the next is at 1.5 but not if it is at 1.4.
  if (sorted.size() > 1 && !(sorted[1].distance >= 1.5f * d1)) return std::nullopt;
  return sorted[0];
}

std::optional<RankedHead> fingering_head(const PageNotation& page, const DetectedFingering& fingering,
                                         std::span<const HeadCandidate> heads) {
  const std::optional<float> space = fingering_staff_space(page, fingering);
  if (!space) return std::nullopt;
  const float xc = 0.5f * (fingering.rect.left + fingering.rect.right);
  const float yc = 0.5f * (fingering.rect.top + fingering.rect.bottom);
  std::vector<RankedHead> ranked = rank_heads(heads, xc, yc, *space);
  sort_by_distance(ranked);
  return nearest_clear_head(ranked);
}

}  // namespace tolvarine::score_reader
