/*
 * Checks fraction arithmetic on 32-bit terms at its edges: zero terms, sums and products that
 * leave 32 bits, and comparison without rounding. Two layers are kept apart. The functions called
 * through sr give a result that can hold an overflow error instead of a value, while those called
 * through f give a plain fraction and settle for a near one when the exact one does not fit. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace {

using tolvarine::score_reader::Frac;
using tolvarine::score_reader::FracError;
namespace sr = tolvarine::score_reader;

TEST(Frac, ReduceCasesIncludingZeroTerms) {
  struct Case {
    std::uint32_t n, d;
    Frac want;
  };
  // The greatest common divisor of 0 and n is n, so a single zero term takes the other one down to
  // 1. With both terms zero there is nothing to divide by, and 0/0 stays.
  for (auto c : {Case{6, 8, {3, 4}}, Case{0, 5, {0, 1}}, Case{6, 0, {1, 0}}, Case{0, 0, {0, 0}}}) {
    EXPECT_EQ(sr::reduce_frac(c.n, c.d), c.want) << c.n << "/" << c.d;
  }
}

TEST(Frac, ArithmeticAndClampedSubtraction) {
  EXPECT_EQ(*sr::add_frac({1, 4}, {1, 4}), (Frac{1, 2}));
  // The terms are unsigned, so a difference below zero is clamped to 0/1 rather than wrapped.
  EXPECT_EQ(*sr::subtract_frac({1, 4}, {1, 2}), (Frac{0, 1}));
  EXPECT_EQ(*sr::subtract_frac({3, 8}, {3, 8}), (Frac{0, 1}));
  EXPECT_EQ(*sr::mul_frac({2, 3}, {3, 4}), (Frac{1, 2}));
  EXPECT_EQ(sr::frac_debug_text({3, 4}), "Frac { num: 3, den: 4 }");
}

TEST(Frac, WideProductsReduceOrReportOverflow) {
  // 65536 * 65536 wraps to 0 in 32 bits; in 64 bits it reduces back to 1/1.
  EXPECT_EQ(*sr::mul_frac({65536, 65536}, {65536, 65536}), (Frac{1, 1}));
  // The product is 28000000000/3: nothing cancels, and the numerator is past 4294967295.
  auto r = sr::mul_frac({4000000000u, 3}, {7, 1});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), FracError::Overflow);
  EXPECT_FALSE(sr::add_frac({1, 4294967291u}, {1, 4294967279u}));  // coprime denominators
}

TEST(Frac, SumsOverPowersOfTwoReduceAsAnyOther) {
  struct Case {
    Frac a, b;
    std::optional<Frac> want;  // none: an overflow
  };
  // Overflow is judged after reducing: 4294967295/2 + 1/2 passes through a numerator of 2^32, yet
  // halves to 2147483648/1. In 4294967295/2147483648 + 1 the numerator 6442450943 is odd, so it
  // cannot shrink.
  for (auto c : {Case{{1, 8}, {3, 8}, Frac{1, 2}}, Case{{3, 16}, {1, 4}, Frac{7, 16}}, Case{{0, 4}, {0, 2}, Frac{0, 1}},
                 Case{{2, 1}, {6, 4}, Frac{7, 2}}, Case{{4, 8}, {1, 2}, Frac{1, 1}},
                 Case{{1, 2147483648u}, {1, 2147483648u}, Frac{1, 1073741824u}},
                 Case{{4294967295u, 1}, {1, 1}, std::nullopt}, Case{{4294967295u, 2}, {1, 2}, Frac{2147483648u, 1}},
                 Case{{4294967295u, 2147483648u}, {1, 1}, std::nullopt}, Case{{5, 3}, {1, 4}, Frac{23, 12}}}) {
    const auto got = sr::add_frac(c.a, c.b);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.a.num << "/" << c.a.den << " + " << c.b.num << "/" << c.b.den;
    if (c.want) {
      EXPECT_EQ(*got, *c.want) << c.a.num << "/" << c.a.den << " + " << c.b.num << "/" << c.b.den;
    }
  }
}

TEST(Frac, CompareIsExact) {
  EXPECT_EQ(sr::compare_frac({1, 3}, {2, 6}), 0);
  EXPECT_LT(sr::compare_frac({1, 3}, {1, 2}), 0);
  // Multiplied crosswise this is 1 * 1 against 1000 * 0, so a zero denominator ranks above 1000.
  EXPECT_GT(sr::compare_frac({1, 0}, {1000, 1}), 0);
}

}  // namespace

namespace {

namespace f = tolvarine::score_reader::frac_ops;

TEST(FracOps, ExactWhileItFitsNearestWhenItDoesNot) {
  EXPECT_EQ(f::add({1, 4}, {1, 4}), (Frac{1, 2}));
  EXPECT_EQ(f::sub({1, 4}, {1, 2}), (Frac{0, 1}));
  EXPECT_EQ(f::div(Frac{3, 8}, Frac{3, 2}), (Frac{1, 4}));
  EXPECT_EQ(f::div(Frac{7, 16}, Frac{7, 4}), (Frac{1, 4}));
  EXPECT_EQ(f::div(Frac{1, 2}, 2u), (Frac{1, 4}));
  // Dividing by zero yields 0/1 here, not an error.
  EXPECT_EQ(f::div(Frac{1, 2}, Frac{0, 1}), (Frac{0, 1}));
  // Coprime denominators whose exact sum does not fit 32 bits: a fraction
  // that does, over a power of two, within 2^-32 of the value; never a
  // wrapped one.
  const double step = 1.0 / 4294967296.0;
  const Frac a{1, 4294967291u}, b{1, 4294967279u};
  EXPECT_NEAR(static_cast<double>(f::value_of(f::add(a, b))), 1.0 / 4294967291.0 + 1.0 / 4294967279.0, step);
  // 65537 * 65539 is 4295229443, just past 32 bits.
  EXPECT_NEAR(static_cast<double>(f::value_of(f::mul({1, 65537}, {1, 65539}))), 1.0 / (65537.0 * 65539.0), step);
  EXPECT_NEAR(static_cast<double>(f::value_of(f::sub({1, 3}, {1, 4294967291u}))), 1.0 / 3 - 1.0 / 4294967291.0, step);
  EXPECT_EQ(f::mul({4000000000u, 3}, {7, 1}), (Frac{4294967295u, 1}));  // beyond 32 bits: the largest that fits
}

}  // namespace
