#include "tolvarine/base/flat_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace tolvarine::base {
namespace {

// A run of random inserts, lookups and erasures answers as std::map does,
// and the map lists its entries in key order.
TEST(FlatMap, AnswersAsTheStandardMap) {
  std::mt19937 random(3);
  FlatMap<std::uint64_t, int> flat;
  std::map<std::uint64_t, int> want;
  for (int step = 0; step < 2000; ++step) {
    const std::uint64_t key = random() % 64;
    switch (random() % 4) {
      case 0: flat[key] = step, want[key] = step; break;
      case 1: EXPECT_EQ(flat.insert({key, step}).second, want.insert({key, step}).second); break;
      case 2: EXPECT_EQ(flat.erase(key), want.erase(key)); break;
      default:
        ASSERT_EQ(flat.contains(key), want.count(key) == 1);
        if (want.count(key)) {
          EXPECT_EQ(flat.at(key), want.at(key));
        }
    }
  }
  using Entries = std::vector<std::pair<std::uint64_t, int>>;
  EXPECT_EQ(Entries(flat.begin(), flat.end()), Entries(want.begin(), want.end()));
  EXPECT_THROW((void)flat.at(1000), std::out_of_range);
  // A key given twice keeps its first value.
  const FlatMap<int, int> listed{{2, 20}, {1, 10}, {2, 30}};
  EXPECT_EQ(listed, (FlatMap<int, int>{{1, 10}, {2, 20}}));
}

}  // namespace
}  // namespace tolvarine::base
