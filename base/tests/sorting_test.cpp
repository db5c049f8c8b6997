#include "tolvarine/base/sorting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace tolvarine::base
