#include "tolvarine/base/inline_vector.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace tolvarine::base {
namespace {

template <class V>
std::vector<int> values(const V& v) {
  return {v.begin(), v.end()};
}

// A run of random edits answers as std::vector does, across the step from
// the inline values to the heap and back through copies and moves, for one
// value inline and for four.
template <std::size_t N>
void answers_as_the_standard_vector() {
  std::mt19937 random(7);
  InlineVector<int, N> small;
  std::vector<int> want;
  for (int step = 0; step < 3000; ++step) {
    switch (random() % 9) {
      case 0:
      case 1: small.push_back(step), want.push_back(step); break;
      case 2: {
        const std::size_t at = want.empty() ? 0 : random() % (want.size() + 1);
        small.insert(at, step), want.insert(want.begin() + static_cast<std::ptrdiff_t>(at), step);
        break;
      }
      case 3:
        if (!want.empty()) {
          const std::size_t a = random() % want.size(), b = a + random() % (want.size() - a + 1);
          small.erase(a, b);
          want.erase(want.begin() + static_cast<std::ptrdiff_t>(a), want.begin() + static_cast<std::ptrdiff_t>(b));
        }
        break;
      case 4:
        small.erase_if([&](int x) { return x % 3 == step % 3; });
        std::erase_if(want, [&](int x) { return x % 3 == step % 3; });
        break;
      case 5: {
        const InlineVector<int, N> copy = small;
        small = copy;
        break;
      }
      case 6: {
        InlineVector<int, N> moved = std::move(small);
        EXPECT_TRUE(small.empty());  // NOLINT(bugprone-use-after-move): a move leaves it empty
        small = std::move(moved);
        break;
      }
      case 7:
        if (random() % 8 == 0) small.clear(), want.clear();
        else if (want.size() > 2) small.truncate(2), want.resize(2);
        break;
      default: {
        const int more[] = {step, step + 1, step + 2};
        small.append(std::span<const int>(more)), want.insert(want.end(), more, more + 3);
      }
    }
    ASSERT_EQ(values(small), want) << "step " << step;
  }
}

TEST(InlineVector, AnswersAsTheStandardVector) {
  answers_as_the_standard_vector<1>();
  answers_as_the_standard_vector<4>();
}

// Up to N values stay inside the vector; the N+1st moves them all to the
// heap, and a copy of a long list is equal to it and independent of it.
TEST(InlineVector, KeepsItsFirstValuesInline) {
  InlineVector<int, 4> v{1, 2, 3, 4};
  const int* inside = v.data();
  EXPECT_TRUE(inside >= reinterpret_cast<const int*>(&v) && inside < reinterpret_cast<const int*>(&v + 1));
  v.push_back(5);
  EXPECT_FALSE(v.data() >= reinterpret_cast<const int*>(&v) && v.data() < reinterpret_cast<const int*>(&v + 1));
  InlineVector<int, 4> copy = v;
  EXPECT_EQ(copy, v);
  copy[0] = 9;
  EXPECT_EQ(v.front(), 1);
  EXPECT_FALSE(copy == v);
  EXPECT_EQ(values(InlineVector<int, 4>(std::span<const int>(v.begin(), 3))), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tolvarine::base
