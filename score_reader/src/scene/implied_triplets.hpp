#pragma once
// Triplets whose number the engraver left off: beam groups of six (or three)
// evenly spaced notes of one plain value, and beamed pairs that a lone rest
// one note spacing to their left completes to three. The staff reader tries
// each candidate set as triplets when a bar does not add up.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// What the search reads of one item of the staff.
struct TripletItem {
  bool plain_rest = false;  // a rest of the plain variant
  Frac dur;                 // the written duration
  float x = 0;              // page points
};

// The time signature in force: a group whose value is the meter's 1/den is
// no candidate while `flag` is 1 and `num` is 1.
struct MeterContext {
  std::uint8_t flag = 0;
  std::uint32_t num = 0;
  std::uint32_t den = 0;
};

struct TripletSearch {
  float space = 0;               // the staff space, points
  bool with_rest_pairs = false;  // also beamed pairs completed by a lone rest
  bool six_only = false;         // only groups of six positions
};

// `pairs`: (item index, beam key) of every beamed note; `in_bar` tests an x
// against the bar's range. At most two sets: the evenly spaced groups, then
// those followed by the completed pairs when every pair found its rest.
// Pairs naming an item past the list are passed over.
std::vector<std::vector<std::size_t>> implied_triplet_candidates(
    std::span<const std::pair<std::size_t, std::uint64_t>> pairs, std::span<const TripletItem> items,
    const std::function<bool(float)>& in_bar, MeterContext meter, TripletSearch search);

}  // namespace tolvarine::score_reader
