#pragma once
// The identity of one read measure, by which every exported bar, every
// verdict and every movement start points back at the reading.

#include <cmath>
#include <cstddef>

namespace tolvarine::score_reader {

struct MeasureKey {
  std::size_t page = 0;   // index into the pages handed to the export
  std::size_t staff = 0;  // the measure's staff on its page
  float x0 = 0;           // the measure's left edge, a page fraction
  // Exact comparison, as hash maps and a caller's keep test use it.
  friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
};

// The part builder's own comparison: the same page and staff, left edges
// closer than 0.0001.
inline bool same_measure(const MeasureKey& a, const MeasureKey& b) {
  return a.page == b.page && a.staff == b.staff && std::fabs(a.x0 - b.x0) < 0.0001f;
}

}  // namespace tolvarine::score_reader
