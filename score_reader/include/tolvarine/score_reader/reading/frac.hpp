#pragma once
// Fractions of a whole note: onsets and durations of the score reader.
//
// Numerator and denominator are unsigned 32-bit values. Products are formed in
// 64 bits and reduced before they are narrowed, so a result that still does
// not fit in 32 bits is reported as an overflow instead of wrapping silently.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

struct Frac {
  std::uint32_t num = 0;
  std::uint32_t den = 1;
  friend bool operator==(const Frac&, const Frac&) = default;
};

enum class FracError { Overflow };

using FracResult = Result<Frac, FracError>;

// Greatest common divisor by Euclid's algorithm; gcd(n, 0) = n.
std::uint64_t gcd_u64(std::uint64_t a, std::uint64_t b);

// (num / g, den / g) with g = gcd(num, den), taken as 1 when it is 0:
// (6, 8) -> 3/4, (0, 5) -> 0/1, (6, 0) -> 1/0, (0, 0) -> 0/0.
Frac reduce_frac(std::uint32_t num, std::uint32_t den);
// The same on 64-bit terms; fails when the reduced terms exceed 32 bits.
FracResult reduce_frac_wide(std::uint64_t num, std::uint64_t den);

// a + b where both denominators are powers of two (durations counted in
// halves, quarters, eighths...) and the reduced sum fits: reduced by shifts
// alone, with no division. False, `sum` untouched, otherwise.
inline bool add_binary_frac(Frac a, Frac b, Frac& sum) {
  const auto power_of_two = [](std::uint32_t n) { return n != 0 && (n & (n - 1)) == 0; };
  if (!power_of_two(a.den) || !power_of_two(b.den)) return false;
  const int shift_a = std::countr_zero(a.den), shift_b = std::countr_zero(b.den);
  const int shift = std::max(shift_a, shift_b);
  std::uint64_t num = (std::uint64_t{a.num} << (shift - shift_a)) + (std::uint64_t{b.num} << (shift - shift_b));
  if (num == 0) {
    sum = Frac{0, 1};
    return true;
  }
  const int common = std::min(shift, std::countr_zero(num));
  num >>= common;
  if (num > 0xffffffffu) return false;
  sum = Frac{static_cast<std::uint32_t>(num), std::uint32_t{1} << (shift - common)};
  return true;
}

FracResult add_frac(Frac a, Frac b);
// a - b, clamped to 0/1 when b is larger than a.
FracResult subtract_frac(Frac a, Frac b);
FracResult mul_frac(Frac a, Frac b);

// Compares the values a.num/a.den and b.num/b.den exactly (denominators of 0
// compare as infinity; 0/0 compares equal to 0/0 only).
int compare_frac(Frac a, Frac b);

// Sorts pairs of fractions ascending by the first and then the second, a/b
// against c/d through the 64-bit products a*d and c*b; equal pairs keep
// their order.
void sort_by_fraction_pair(std::vector<std::pair<Frac, Frac>>& records);

// Debug text: "Frac { num: 3, den: 4 }".
std::string frac_debug_text(Frac f);

// Arithmetic that never fails, for reading and playing music: exact while the
// reduced result fits in 32 bits, otherwise the nearest fraction that does
// (music made of ordinary bars never gets there). A difference below zero
// stops at zero.
namespace frac_ops {

// The fraction nearest to `value` whose terms fit in 32 bits; 0/1 for a value
// that is not positive.
Frac nearest(long double value);
// The value of f; 0 when its denominator is 0.
long double value_of(Frac f);

// The sum of any two fractions; add takes it where add_binary_frac cannot.
Frac add_slow(Frac a, Frac b);
inline Frac add(Frac a, Frac b) {
  if (Frac sum; add_binary_frac(a, b, sum)) return sum;
  return add_slow(a, b);
}
Frac sub(Frac a, Frac b);
Frac mul(Frac a, Frac b);
// a / b; 0/1 when b is zero, since nothing is counted in a unit of no length.
Frac div(Frac a, Frac b);
// a / n for a count n > 0.
Frac div(Frac a, std::uint32_t n);

inline bool less(Frac a, Frac b) { return compare_frac(a, b) < 0; }
inline bool same(Frac a, Frac b) { return compare_frac(a, b) == 0; }

}  // namespace frac_ops

}  // namespace tolvarine::score_reader
