/*
 * Groups beamed notes by beam key, measures how evenly each beam's columns are spaced, and turns
 * the fitting beams into lists of item indexes. Evenly spaced beams enter the first set at once.
 * Beams of two wait as records until every key is seen, then each looks for its rest; the second
 * set repeats the first before adding them.
 */
#include "scene/implied_triplets.hpp"

#include <algorithm>
#include <limits>

namespace tolvarine::score_reader {

namespace {

// A reduced 1/8 passes since 8 & 7 is 0; a dotted 3/16 fails on its numerator, 1/6 on 6 & 5.
bool plain_value(Frac d, MeterContext meter) {
  if (d.num != 1 || d.den == 0 || (d.den & (d.den - 1)) != 0) return false;
  return !(meter.flag == 1 && meter.num == 1 && d.den == meter.den);
}

struct PairRecord {
  std::size_t a = 0, b = 0;
  float x0 = 0, x1 = 0;
  Frac dur;
};

}  // namespace

std::vector<std::vector<std::size_t>> implied_triplet_candidates(
    std::span<const std::pair<std::size_t, std::uint64_t>> pairs, std::span<const TripletItem> items,
    const std::function<bool(float)>& in_bar, MeterContext meter, TripletSearch search) {
  const auto valid = [&](std::size_t i) { return i < items.size(); };
  std::vector<std::uint64_t> keys;
  for (const auto& [item, key] : pairs)
    if (valid(item) && in_bar(items[item].x)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::vector<std::size_t> set_a;
  std::vector<PairRecord> pair_records;
  for (std::uint64_t key : keys) {
    std::vector<std::size_t> members;
    for (const auto& [item, k] : pairs)
      if (k == key && valid(item)) members.push_back(item);
    if (members.empty()) continue;
    std::vector<float> xs;
    for (std::size_t m : members) xs.push_back(items[m].x);
    std::sort(xs.begin(), xs.end());
    std::vector<float> columns;
    // Distance is taken from the column's first x: with a space of 5, notes at 10, 12 and 13 give
    // columns 10 and 13.
    for (float x : xs)
      if (columns.empty() || !(x - columns.back() < search.space / 2)) columns.push_back(x);

    const Frac dur = items[members.front()].dur;
    if (!plain_value(dur, meter)) continue;
    bool even = false;
    if (columns.size() == 6 || (columns.size() == 3 && !search.six_only)) {
      float smallest = std::numeric_limits<float>::max(), largest = 0;
      for (std::size_t i = 1; i < columns.size(); ++i) {
        smallest = std::min(smallest, columns[i] - columns[i - 1]);
        largest = std::max(largest, columns[i] - columns[i - 1]);
      }
      // The widest gap may be at most twice the narrowest: gaps of 10 and 18 pass, 8 and 18 do
      // not.
      even = smallest >= largest / 2;
    }
    // Two heads in one column, mixed durations or a note outside the bar rule the whole beam out.
    const bool plain_group = members.size() == columns.size() &&
                             std::all_of(members.begin(), members.end(),
                                         [&](std::size_t m) { return items[m].dur == dur && in_bar(items[m].x); });
    if (!plain_group) continue;
    if (even) {
      set_a.insert(set_a.end(), members.begin(), members.end());
    } else if (members.size() == 2) {
      // The indexes keep the order of `pairs` while the x values are sorted, so `a` need not stand
      // at x0.
      pair_records.push_back({members[0], members[1], columns[0], columns[1], dur});
    }
  }

  std::vector<std::size_t> set_c;
  if (search.with_rest_pairs) {
    std::vector<std::size_t> lone;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool beamed = std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == i; });
      if (items[i].plain_rest && in_bar(items[i].x) && !beamed) lone.push_back(i);
    }
    for (const PairRecord& p : pair_records) {
      const float g = p.x1 - p.x0;
      const auto rest = std::find_if(lone.begin(), lone.end(), [&](std::size_t r) {
        // For a pair at 100 and 110 the rest must stand between 85 and 95.
        const float d = p.x0 - items[r].x;
        return items[r].dur == p.dur && 0.5f * g <= d && d <= 1.5f * g &&
               std::find(set_c.begin(), set_c.end(), r) == set_c.end();
      });
      if (rest == lone.end()) {
        // One pair without a rest gives up the completed pairs altogether, also those already
        // matched.
        set_c.clear();
        break;
      }
      set_c.insert(set_c.end(), {p.a, p.b, *rest});
    }
  }

  std::vector<std::vector<std::size_t>> out;
  if (!set_a.empty()) out.push_back(set_a);
  if (!set_c.empty()) {
    std::vector<std::size_t> both = set_a;
    both.insert(both.end(), set_c.begin(), set_c.end());
    out.push_back(std::move(both));
  }
  return out;
}

}  // namespace tolvarine::score_reader
