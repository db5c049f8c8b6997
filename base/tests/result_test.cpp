/*
 * Checks that a result holds either a value or an error text, using a helper that halves even
 * numbers.
 */
#include <gtest/gtest.h>

#include "tolvarine/base/result.hpp"

namespace {

tolvarine::Result<int> half(int v) {
  if (v % 2 != 0) return tolvarine::fail("odd value");
  return v / 2;
}

TEST(Result, CarriesValueOrErrorText) {
  EXPECT_EQ(half(8).value(), 4);
  auto r = half(3);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "odd value");
}

}  // namespace
