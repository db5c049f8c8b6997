#pragma once
// Fraction arithmetic for playing music: exact while the reduced result fits
// in 32 bits, otherwise the nearest fraction that does (a reading made of
// ordinary bars never gets there).

#include <cmath>
#include <cstdint>
#include <limits>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader::frac_ops {

inline Frac nearest(long double value) {
  constexpr long double max = std::numeric_limits<std::uint32_t>::max();
  if (!(value > 0)) return {0, 1};
  if (value >= max) return {std::numeric_limits<std::uint32_t>::max(), 1};
  std::uint64_t den = std::uint64_t{1} << 31;
  while (value * static_cast<long double>(den) > max) den >>= 1;
  auto num = static_cast<std::uint64_t>(std::llround(value * static_cast<long double>(den)));
  return reduce_frac(static_cast<std::uint32_t>(num), static_cast<std::uint32_t>(den));
}

inline long double value_of(Frac f) {
  return f.den == 0 ? 0.0L : static_cast<long double>(f.num) / static_cast<long double>(f.den);
}

inline Frac add(Frac a, Frac b) {
  auto r = add_frac(a, b);
  return r ? *r : nearest(value_of(a) + value_of(b));
}

inline Frac sub(Frac a, Frac b) {
  auto r = subtract_frac(a, b);
  return r ? *r : nearest(value_of(a) - value_of(b));
}

inline Frac mul(Frac a, Frac b) {
  auto r = mul_frac(a, b);
  return r ? *r : nearest(value_of(a) * value_of(b));
}

// a / n for a count n > 0.
inline Frac div(Frac a, std::uint32_t n) { return mul(a, Frac{1, n}); }

inline bool less(Frac a, Frac b) { return compare_frac(a, b) < 0; }
inline bool same(Frac a, Frac b) { return compare_frac(a, b) == 0; }

}  // namespace tolvarine::score_reader::frac_ops
