#pragma once
// The total order of floats and doubles (-NaN, -inf, ..., -0, +0, ..., +inf,
// +NaN), so that sorts and nearest searches over page positions and times
// stay well-defined on any input.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace tolvarine::base {

inline bool total_less(float a, float b) {
  auto key = [](float v) {
    const auto u = std::bit_cast<std::uint32_t>(v);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  return key(a) < key(b);
}

inline bool total_less(double a, double b) {
  auto key = [](double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    return (u & 0x8000000000000000ull) ? ~u : (u | 0x8000000000000000ull);
  };
  return key(a) < key(b);
}

// Sorts ascending under that order. Two values equal under it have the same
// bits, so the order a sort leaves them in cannot be told apart: no stable
// sort (and the buffer it asks for) is needed.
inline void sort_floats_total(std::vector<float>& values) {
  std::sort(values.begin(), values.end(), [](float a, float b) { return total_less(a, b); });
}

}  // namespace tolvarine::base
