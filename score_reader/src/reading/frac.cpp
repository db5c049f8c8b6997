/*
 * Calculates with unsigned fractions of 32-bit parts, using 64-bit products in between so that
 * nothing is rounded on the way. The plain functions report a result that does not fit as an
 * overflow, while those in frac_ops call them and fall back on the closest fraction that does fit.
 * Differences below zero become zero.
 */
#include "tolvarine/score_reader/reading/frac.hpp"

#include <cmath>
#include <limits>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

std::uint64_t gcd_u64(std::uint64_t a, std::uint64_t b) {
  while (b != 0) {
    std::uint64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

FracResult reduce_frac_wide(std::uint64_t num, std::uint64_t den) {
  std::uint64_t g = gcd_u64(num, den);
  // Only 0/0 has divisor 0, and dividing by it must be avoided. A plain zero such as 0/8 becomes
  // 0/1.
  if (g == 0) g = 1;
  num /= g;
  den /= g;
  constexpr std::uint64_t max = std::numeric_limits<std::uint32_t>::max();
  if (num > max || den > max) return unexpected(FracError::Overflow);
  return Frac{static_cast<std::uint32_t>(num), static_cast<std::uint32_t>(den)};
}

// Both parts already fit in 32 bits and reducing cannot enlarge them, so there is always a value
// to take.
Frac reduce_frac(std::uint32_t num, std::uint32_t den) { return *reduce_frac_wide(num, den); }

FracResult add_frac(Frac a, Frac b) {
  if (Frac sum; add_binary_frac(a, b, sum)) return sum;
  std::uint64_t n1 = std::uint64_t{a.num} * b.den;
  std::uint64_t n2 = std::uint64_t{a.den} * b.num;
  // Each product fits in 64 bits but their sum may not, so this is tested before adding.
  if (n1 > std::numeric_limits<std::uint64_t>::max() - n2) return unexpected(FracError::Overflow);
  return reduce_frac_wide(n1 + n2, std::uint64_t{a.den} * b.den);
}

FracResult subtract_frac(Frac a, Frac b) {
  std::uint64_t n1 = std::uint64_t{a.num} * b.den;
  std::uint64_t n2 = std::uint64_t{b.num} * a.den;
  // Unsigned parts cannot go below zero: 1/4 minus 1/2 gives 0/1.
  return reduce_frac_wide(n1 > n2 ? n1 - n2 : 0, std::uint64_t{a.den} * b.den);
}

FracResult mul_frac(Frac a, Frac b) {
  return reduce_frac_wide(std::uint64_t{a.num} * b.num, std::uint64_t{a.den} * b.den);
}

int compare_frac(Frac a, Frac b) {
  if (a.den == 0 || b.den == 0) {
    // Zero denominators rank behind all ordinary fractions, n/0 before 0/0, which keeps the order
    // total.
    auto rank = [](Frac f) { return f.den != 0 ? 0 : (f.num != 0 ? 1 : 2); };
    int ra = rank(a), rb = rank(b);
    return ra == rb ? 0 : (ra < rb ? -1 : 1);
  }
  std::uint64_t l = std::uint64_t{a.num} * b.den;
  std::uint64_t r = std::uint64_t{b.num} * a.den;
  return l < r ? -1 : (l > r ? 1 : 0);
}

std::string frac_debug_text(Frac f) {
  return "Frac { num: " + std::to_string(f.num) + ", den: " + std::to_string(f.den) + " }";
}

void sort_by_fraction_pair(std::vector<std::pair<Frac, Frac>>& records) {
  // Expects nonzero denominators; the ranking of compare_frac for zero ones is not applied here.
  auto less = [](Frac a, Frac b) {
    return static_cast<std::uint64_t>(a.num) * b.den < static_cast<std::uint64_t>(b.num) * a.den;
  };
  base::sort_stable(records.begin(), records.end(), [&](const auto& l, const auto& r) {
    if (less(l.first, r.first)) return true;
    if (less(r.first, l.first)) return false;
    return less(l.second, r.second);
  });
}

namespace frac_ops {

Frac nearest(long double value) {
  constexpr long double max = std::numeric_limits<std::uint32_t>::max();
  // Written as a negation so that NaN also ends here, along with zero and negative values.
  if (!(value > 0)) return {0, 1};
  if (value >= max) return {std::numeric_limits<std::uint32_t>::max(), 1};
  // Starts with the finest denominator and halves it until the numerator fits. For 3, 2^31 is too
  // large and 2^30 fits, which reduces to 3/1.
  std::uint64_t den = std::uint64_t{1} << 31;
  while (value * static_cast<long double>(den) > max) den >>= 1;
  auto num = static_cast<std::uint64_t>(std::llround(value * static_cast<long double>(den)));
  return reduce_frac(static_cast<std::uint32_t>(num), static_cast<std::uint32_t>(den));
}

long double value_of(Frac f) {
  return f.den == 0 ? 0.0L : static_cast<long double>(f.num) / static_cast<long double>(f.den);
}

Frac add_slow(Frac a, Frac b) {
  auto r = add_frac(a, b);
  return r ? *r : nearest(value_of(a) + value_of(b));
}

Frac sub(Frac a, Frac b) {
  auto r = subtract_frac(a, b);
  return r ? *r : nearest(value_of(a) - value_of(b));
}

Frac mul(Frac a, Frac b) {
  auto r = mul_frac(a, b);
  return r ? *r : nearest(value_of(a) * value_of(b));
}

Frac div(Frac a, Frac b) {
  // Division by zero gives zero, so no zero denominator arises from turning `b` over.
  if (b.num == 0) return {0, 1};
  return mul(a, Frac{b.den, b.num});
}

Frac div(Frac a, std::uint32_t n) { return mul(a, Frac{1, n}); }

}  // namespace frac_ops

}  // namespace tolvarine::score_reader
