#include "tolvarine/base/tables/linear_probe_map.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

namespace tolvarine::base {
namespace {

template <std::size_t (*F)(std::uint64_t)>
struct HashBy {
  std::size_t operator()(std::uint64_t key) const noexcept { return F(key); }
};
std::size_t spread(std::uint64_t key) { return std::hash<std::uint64_t>{}(key * 0x9e3779b97f4a7c15ull); }
std::size_t three_chains(std::uint64_t key) { return key % 3; }
std::size_t one_chain(std::uint64_t) { return 7; }
std::size_t past_the_last_slot(std::uint64_t key) { return ~std::size_t{0} - key % 2; }

// A run of lookups and adds, with the map cleared now and then, answers as
// the standard map does, and each value is made once, when its key is first
// added: through growth from the least room, and with hashes that put many
// keys on one chain of slots, or on chains running past the table's end.
template <class Hash>
void answers_as_the_standard_map(const std::string& name, std::size_t keys) {
  std::mt19937 random(11);
  LinearProbeMap<std::uint64_t, std::uint64_t, Hash> map;
  std::unordered_map<std::uint64_t, std::uint64_t> want;
  std::size_t made = 0, made_wanted = 0;
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t key = random() % keys;
    const unsigned what = random() % 2000;
    if (what == 0) {
      map.clear(), want.clear();
      EXPECT_TRUE(map.empty()) << name;
      continue;
    }
    if (what % 2) {
      const std::uint64_t* value = map.find(key);
      const auto it = want.find(key);
      ASSERT_EQ(value != nullptr, it != want.end()) << name << " key " << key;
      if (value) {
        EXPECT_EQ(*value, it->second) << name << " key " << key;
      }
      continue;
    }
    const std::uint64_t value = map.find_or_add(key, [&] { return ++made * 1000 + key; });
    const auto [kept, added] = want.try_emplace(key, 0);
    if (added) kept->second = ++made_wanted * 1000 + key;
    EXPECT_EQ(value, want.at(key)) << name << " key " << key;
    ASSERT_EQ(made, made_wanted) << name;
    ASSERT_EQ(map.size(), want.size()) << name;
  }
  for (const auto& [key, value] : want) {
    ASSERT_NE(map.find(key), nullptr) << name << " key " << key;
    EXPECT_EQ(*map.find(key), value) << name << " key " << key;
  }
  // A map moved from still has slots to probe.
  const LinearProbeMap<std::uint64_t, std::uint64_t, Hash> moved = std::move(map);
  EXPECT_EQ(moved.size(), want.size()) << name;
  map.clear();
  EXPECT_EQ(map.find(1), nullptr) << name;
  EXPECT_EQ(map.find_or_add(1, [] { return 5u; }), 5u) << name;
}

TEST(LinearProbeMap, AnswersAsTheStandardMap) {
  answers_as_the_standard_map<HashBy<spread>>("spread", 4000);
  answers_as_the_standard_map<HashBy<three_chains>>("three chains", 300);
  answers_as_the_standard_map<HashBy<one_chain>>("one chain", 100);
  answers_as_the_standard_map<HashBy<past_the_last_slot>>("past the last slot", 100);
}

}  // namespace
}  // namespace tolvarine::base
