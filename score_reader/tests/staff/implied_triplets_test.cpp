// Unmarked triplet candidates: beam groups of evenly spaced plain values and
// beamed pairs completed by a rest before them.

#include "staff/implied_triplets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "staff/chord_events.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::chord;
using testing::rest;
using Sets = std::vector<std::vector<std::size_t>>;

// Half a space is 4 here, so heads at 10 and 12 fall into one column, which leaves the four-head
// beam with three columns.
constexpr float kSpace = 8;
const Frac kEighth{1, 8};

// Chords of one value at the given x, all on beam `key`.
void beamed(std::vector<ChordEvent>& items, std::vector<BeamPair>& pairs, std::vector<float> xs, std::size_t key,
            Frac dur = kEighth) {
  for (float x : xs) {
    // The index is read before the chord is pushed, so the pair names the chord about to be added.
    pairs.emplace_back(items.size(), key);
    items.push_back(chord({items.size()}, dur, x));
  }
}

// Evenness is judged by the gaps: 10, 20, 30, 40, 44, 60 has a smallest gap of 4 and a largest of
// 16, and 4 is under half of 16. For the pair at 100 and 110, a rest at 92 is 8 before it and
// completes it, while one at 80 is 20 before it and does not.
TEST(ImpliedTriplets, CandidateSets) {
  struct Case {
    std::string name;
    std::vector<std::vector<float>> groups;  // one beam each
    std::vector<float> rests;                // plain eighth rests
    // A value equal to the group's own, here an eighth, rules the group out, since the meter
    // already explains its threes.
    std::optional<Frac> in_threes;
    bool rest_pairs, six_only;
    // Sets hold item indices, with beam groups numbered first and rests last: in the case with a
    // triple and a pair, the chords are 0 to 4 and the rest is 5, although it stands left of the
    // pair.
    Sets expected;
    Frac dur = kEighth;
  } cases[] = {
      {"six evenly spaced eighths", {{10, 20, 30, 40, 50, 60}}, {}, {}, false, false, {{0, 1, 2, 3, 4, 5}}},
      {"the same, six only", {{10, 20, 30, 40, 50, 60}}, {}, {}, false, true, {{0, 1, 2, 3, 4, 5}}},
      {"three evenly spaced eighths", {{10, 20, 30}}, {}, {}, false, false, {{0, 1, 2}}},
      {"three, six only", {{10, 20, 30}}, {}, {}, false, true, {}},
      {"six whose smallest gap is under half the largest", {{10, 20, 30, 40, 44, 60}}, {}, {}, false, false, {}},
      {"two heads closer than half a space are one column", {{10, 12, 20, 30}}, {}, {}, false, false, {}},
      {"eighths under a meter grouping eighths in threes", {{10, 20, 30}}, {}, Frac{1, 8}, false, false, {}},
      {"dotted values", {{10, 20, 30}}, {}, {}, false, false, {}, Frac{3, 16}},
      {"a beam outside the bar", {{210, 220, 230}}, {}, {}, false, false, {}},
      {"a pair completed by the rest one spacing before it", {{100, 110}}, {92}, {}, true, false, {{0, 1, 2}}},
      {"the rest too far before the pair", {{100, 110}}, {80}, {}, true, false, {}},
      {"groups of three, then the pair with its rest",
       {{10, 20, 30}, {100, 110}},
       {92},
       {},
       true,
       false,
       {{0, 1, 2}, {0, 1, 2, 3, 4, 5}}},
      {"a pair without its rest empties the rest pairs",
       {{10, 20, 30}, {100, 110}, {150, 160}},
       {92},
       {},
       true,
       false,
       {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ChordEvent> items;
    std::vector<BeamPair> pairs;
    // The group's number serves as its beam key, so chords share a key just when they come from
    // one inner list.
    for (std::size_t g = 0; g < c.groups.size(); ++g) beamed(items, pairs, c.groups[g], g, c.dur);
    for (float x : c.rests) items.push_back(rest(kEighth, x));
    // The bar ends before 200, which puts the beam starting at 210 outside it.
    const auto in_bar = [](float x) { return 0 <= x && x < 200; };
    EXPECT_EQ(implied_triplet_candidates(pairs, items, in_bar, c.in_threes, kSpace, c.rest_pairs, c.six_only),
              c.expected);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
