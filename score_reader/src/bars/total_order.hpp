#pragma once
// The total order of floats and doubles (-NaN, -inf, ..., -0, +0, ..., +inf,
// +NaN), so that sorts and nearest searches over page positions and times
// stay well-defined on any input.

#include <bit>
#include <cstdint>

#include "pdf/reader_predicates.hpp"  // total_less of floats

namespace tolvarine::score_reader {

inline bool total_less(double a, double b) {
  auto key = [](double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    return (u & 0x8000000000000000ull) ? ~u : (u | 0x8000000000000000ull);
  };
  return key(a) < key(b);
}

}  // namespace tolvarine::score_reader
