// Triplets without a number, found from beaming and spacing.

#include <gtest/gtest.h>

#include <vector>

#include "scene/implied_triplets.hpp"

namespace tolvarine::score_reader {
namespace {

using Sets = std::vector<std::vector<std::size_t>>;
using Pairs = std::vector<std::pair<std::size_t, std::uint64_t>>;

// Beamed notes at the given x, all on beam `key`, starting at item `first`.
void beam(std::vector<TripletItem>& items, Pairs& pairs, std::vector<float> xs, Frac dur, std::uint64_t key) {
  // The pair is stored before its item, so items.size() is still the index that item is about to
  // get. A second call on the same lists numbers on: after three notes the next beam starts at
  // item 3.
  for (float x : xs) {
    pairs.push_back({items.size(), key});
    items.push_back({false, dur, x});
  }
}

// Half-open: x = 50 belongs to the bar and x = 300 does not, so the group that starts at 310 lies
// outside.
const auto whole_bar = [](float x) { return x >= 50 && x < 300; };

TEST(ImpliedTriplets, EvenlySpacedGroupsOfOnePlainValue) {
  struct Case {
    const char* name;
    std::vector<float> xs;
    Frac dur;
    bool six_only;
    bool found;
  };
  // Gaps of 4, 16, 10, 10 and 10 fail because 4 is under 8, half the largest. The heads at 100 and
  // 101 are 1 apart, under half of the 4 passed as the space.
  const Case cases[] = {
      {"six even eighths", {100, 110, 120, 130, 140, 150}, {1, 8}, false, true},
      {"six even eighths, six only", {100, 110, 120, 130, 140, 150}, {1, 8}, true, true},
      {"three even eighths", {100, 110, 120}, {1, 8}, false, true},
      {"three even eighths, six only", {100, 110, 120}, {1, 8}, true, false},
      {"six with one gap below half the largest", {100, 104, 120, 130, 140, 150}, {1, 8}, false, false},
      {"a dotted value", {100, 110, 120}, {3, 16}, false, false},
      {"not a power of two", {100, 110, 120}, {1, 6}, false, false},
      {"a chord in the group", {100, 110, 110, 120}, {1, 8}, false, false},
      {"two heads closer than half a space are one column", {100, 101, 110, 120}, {1, 8}, false, false},
      {"outside the bar", {310, 320, 330}, {1, 8}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TripletItem> items;
    Pairs pairs;
    beam(items, pairs, c.xs, c.dur, 7);
    const Sets sets = implied_triplet_candidates(pairs, items, whole_bar, {}, {4, false, c.six_only});
    if (!c.found) {
      EXPECT_TRUE(sets.empty());
      continue;
    }
    // Six eighths are expected as one set, 0 to 5, not as two sets of three.
    std::vector<std::size_t> all(items.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_EQ(sets, Sets{all});
  }
}

TEST(ImpliedTriplets, TheMetersOwnBeatIsNoTriplet) {
  std::vector<TripletItem> items;
  Pairs pairs;
  beam(items, pairs, {100, 110, 120}, {1, 8}, 0);
  // The three calls differ in the fourth argument alone: here it rules the group out, while
  // another first or second value lets the same eighths through as one set.
  EXPECT_TRUE(implied_triplet_candidates(pairs, items, whole_bar, {1, 1, 8}, {4, false, false}).empty());
  EXPECT_EQ(implied_triplet_candidates(pairs, items, whole_bar, {0, 1, 8}, {4, false, false}).size(), 1u);
  EXPECT_EQ(implied_triplet_candidates(pairs, items, whole_bar, {1, 3, 8}, {4, false, false}).size(), 1u);
}

TEST(ImpliedTriplets, ABeamedPairIsCompletedByALoneRestToItsLeft) {
  struct Case {
    const char* name;
    float rest_x;
    Frac rest_dur;
    bool found;
  };
  const Case cases[] = {
      {"a rest one spacing to the left", 92, {1, 8}, true},
      {"a rest too far left", 80, {1, 8}, false},
      {"a rest of another value", 92, {1, 4}, false},
      {"a rest outside the bar", 40, {1, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TripletItem> items;
    Pairs pairs;
    beam(items, pairs, {200, 210, 220}, {1, 8}, 1);  // an evenly spaced triplet first
    beam(items, pairs, {100, 110}, {1, 8}, 2);
    // The rest is on no beam and so gets no pair; as the last item it has index 5.
    items.push_back({true, c.rest_dur, c.rest_x});
    const Sets sets = implied_triplet_candidates(pairs, items, [](float x) { return x >= 45 && x < 300; }, {},
                                                 {4, true, false});
    const std::vector<std::size_t> a = {0, 1, 2};
    if (c.found) {
      // The completed pair is not offered alone: the second candidate holds the even triplet (0 to
      // 2), the pair (3 and 4) and the rest (5) together. The outer parentheses keep the commas in
      // the braces from splitting the macro's arguments.
      EXPECT_EQ(sets, (Sets{a, {0, 1, 2, 3, 4, 5}}));
    } else {
      EXPECT_EQ(sets, Sets{a});
    }
  }
}

TEST(ImpliedTriplets, PairsNamingNoItemArePassedOver) {
  std::vector<TripletItem> items;
  Pairs pairs;
  beam(items, pairs, {100, 110, 120}, {1, 8}, 0);
  // Index 99 names nothing in a list of three items, yet it shares the beam's key: it has to be
  // dropped without spoiling the group made by the other pairs.
  pairs.push_back({99, 0});
  EXPECT_EQ(implied_triplet_candidates(pairs, items, whole_bar, {}, {4, false, false}), (Sets{{0, 1, 2}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
