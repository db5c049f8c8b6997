#include "tolvarine/base/sorting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace tolvarine::base {
namespace {

// Lists of every length on both sides of the insertion bound, with many
// equal keys: the order is the library's stable sort's, equal keys in the
// order they came.
TEST(SortStable, GivesTheLibrarysStableOrder) {
  std::mt19937 random(7);
  const auto by_key = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
  for (int length = 0; length <= 2 * static_cast<int>(kInsertionSortLength) + 3; ++length)
    for (int keys : {1, 3, 100}) {
      std::vector<std::pair<int, int>> list;
      for (int i = 0; i < length; ++i) list.emplace_back(static_cast<int>(random() % keys), i);
      auto want = list;
      std::stable_sort(want.begin(), want.end(), by_key);
      sort_stable(list.begin(), list.end(), by_key);
      EXPECT_EQ(list, want) << length << " " << keys;
    }
  std::vector<int> plain{3, 1, 2};
  sort_stable(plain.begin(), plain.end());
  EXPECT_EQ(plain, (std::vector<int>{1, 2, 3}));
}

// Coordinates of every sign and size, both zeros, infinities, many equal
// ones and a NaN, indices in order and not, lists already sorted or
// reversed, on both sides of the bound of the bits' sort: the order is
// std::sort's. Its list of indices taken in order by equal coordinates
// and the zeros taken as one are where a sort by bits goes wrong.
TEST(SortKeyed, GivesTheLibrarysOrder) {
  std::mt19937 random(11);
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> odd = {0.0f, -0.0f, inf, -inf, 1e-42f, -1e-42f, 3e38f, -3e38f};
  enum class Shape { Random, Sorted, Reversed, FewKeys, IndicesShuffled, WithNan };
  for (Shape shape :
       {Shape::Random, Shape::Sorted, Shape::Reversed, Shape::FewKeys, Shape::IndicesShuffled, Shape::WithNan})
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{5}, kRadixSortLength - 1, kRadixSortLength,
                               kRadixSortLength + 1, std::size_t{700}}) {
      std::vector<std::pair<float, std::uint32_t>> list;
      std::uniform_real_distribution<float> spread(-600.0f, 600.0f);
      for (std::size_t i = 0; i < length; ++i) {
        float v = spread(random);
        if (shape == Shape::FewKeys) v = static_cast<float>(random() % 3) - 1.0f;  // with -1, 0 and 1
        if (random() % 8 == 0) v = odd[random() % odd.size()];
        list.emplace_back(v, static_cast<std::uint32_t>(i));
      }
      if (shape == Shape::Sorted) std::sort(list.begin(), list.end());
      if (shape == Shape::Reversed) std::sort(list.rbegin(), list.rend());
      if (shape == Shape::IndicesShuffled) std::shuffle(list.begin(), list.end(), random);
      if (shape == Shape::WithNan && length > 2) list[length / 2].first = std::nanf("");
      auto want = list;
      std::sort(want.begin(), want.end());
      sort_keyed(list);
      ASSERT_EQ(list.size(), want.size());
      for (std::size_t i = 0; i < list.size(); ++i) {
        // std::bit_cast keeps the zero's sign and a NaN compares equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(list[i].first), std::bit_cast<std::uint32_t>(want[i].first))
            << static_cast<int>(shape) << " " << length << " at " << i;
        EXPECT_EQ(list[i].second, want[i].second) << static_cast<int>(shape) << " " << length << " at " << i;
      }
    }
}

}  // namespace
}  // namespace tolvarine::base
