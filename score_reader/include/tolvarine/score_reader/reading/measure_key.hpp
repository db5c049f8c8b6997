#pragma once
// The identity of one read measure, by which every exported bar, every
// verdict and every movement start points back at the reading.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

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

// Hashes a key field by field, consistent with its exact comparison (the
// left edges 0 and -0 compare equal and hash alike).
struct MeasureKeyHash {
  std::size_t operator()(const MeasureKey& k) const noexcept {
    std::size_t h = std::hash<std::size_t>{}(k.page);
    h = h * 1000003u ^ std::hash<std::size_t>{}(k.staff);
    const float x0 = k.x0 == 0.0f ? 0.0f : k.x0;
    return h * 1000003u ^ std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(x0));
  }
};

}  // namespace tolvarine::score_reader
