#pragma once
// How far two measures of a page overlap, and the three halves the export
// measures it against.

#include <algorithm>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

inline float bar_overlap(const Measure& a, const Measure& b) { return std::min(a.x1, b.x1) - std::max(a.x0, b.x0); }

inline float bar_width(const Measure& m) { return m.x1 - m.x0; }

// More than half of the wider of the two.
inline bool overlaps_half_wider(const Measure& a, const Measure& b) {
  return bar_overlap(a, b) > 0.5f * std::max(bar_width(a), bar_width(b));
}
// More than half of the narrower of the two.
inline bool overlaps_half_narrower(const Measure& a, const Measure& b) {
  return bar_overlap(a, b) > 0.5f * std::min(bar_width(a), bar_width(b));
}
// More than half of `own`'s width.
inline bool overlaps_half_of(const Measure& own, const Measure& other) {
  return bar_overlap(own, other) > 0.5f * bar_width(own);
}

}  // namespace tolvarine::score_reader
