/*
 * Proposes sets of items in a bar that may be triplets without being marked so. Beamed groups are
 * collected by key and tested for value and spacing: evenly spaced groups of three or six form one
 * set, and pairs are kept aside to be completed by a rest before them. The result holds up to two
 * candidates, the even groups alone and then those groups with the completed pairs.
 */
#include "staff/implied_triplets.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

bool plain_rest(const ChordEvent& e) { return e.is_rest() && !e.full_bar; }

// A beamed pair that a rest before it may complete to three.
struct PairRecord {
  std::size_t first = 0, second = 0;
  float x0 = 0, x1 = 0;
  Frac dur;
};

}  // namespace

std::vector<std::vector<std::size_t>> implied_triplet_candidates(std::span<const BeamPair> pairs,
                                                                 std::span<const ChordEvent> items,
                                                                 const std::function<bool(float)>& in_bar,
                                                                 std::optional<Frac> in_threes, float space,
                                                                 bool with_rest_pairs, bool six_only) {
  const auto valid = [&](std::size_t i) { return i < items.size(); };
  std::vector<std::size_t> keys;
  // One member inside the bar is enough to bring in a key; the group is then gathered whole, and
  // dropped below if another member lies outside.
  for (const auto& [item, key] : pairs)
    if (valid(item) && in_bar(items[item].x)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  std::vector<std::size_t> set_a;
  std::vector<PairRecord> pair_records;
  // Each key's lists, in room kept from key to key.
  std::vector<std::size_t> members;
  std::vector<float> xs, columns;
  for (std::size_t key : keys) {
    members.clear();
    for (const auto& [item, k] : pairs)
      if (k == key && valid(item)) members.push_back(item);
    if (members.empty()) continue;
    xs.clear();
    for (std::size_t m : members) xs.push_back(items[m].x);
    base::sort_floats_total(xs);
    columns.clear();
    // Items less than half a space from the start of a column fall into it.
    for (float x : xs)
      if (columns.empty() || !(x - columns.back() < 0.5f * space)) columns.push_back(x);

    const Frac d = items[members.front()].dur;
    const bool exempt = in_threes && in_threes->num == 1 && d.den == in_threes->den;
    // Only a value of one over a power of two passes: 3/16 and 1/12 do not. With in_threes at 1/8,
    // groups of eighths are passed over as well.
    if (d.num != 1 || d.den == 0 || !std::has_single_bit(d.den) || exempt) continue;

    bool even = false;
    if (columns.size() == 6 || (columns.size() == 3 && !six_only)) {
      float smallest = std::numeric_limits<float>::max(), largest = 0;
      for (std::size_t i = 1; i < columns.size(); ++i) {
        const float gap = columns[i] - columns[i - 1];
        smallest = std::min(smallest, gap);
        largest = std::max(largest, gap);
      }
      // Even means that the smallest gap is at least half the largest. Columns at 0, 10 and 28
      // have gaps 10 and 18 and pass; at 0, 10 and 31 the gaps are 10 and 21, and 10 is below
      // 10.5.
      even = smallest >= 0.5f * largest;
    }
    // Each column must hold exactly one item, so a group with two items at one place is left out.
    if (members.size() != columns.size()) continue;
    if (!std::all_of(members.begin(), members.end(),
                     [&](std::size_t m) { return items[m].dur == d && in_bar(items[m].x); }))
      continue;
    if (even) set_a.insert(set_a.end(), members.begin(), members.end());
    else if (members.size() == 2) pair_records.push_back({members[0], members[1], columns[0], columns[1], d});
  }

  std::vector<std::size_t> set_c;
  if (with_rest_pairs) {
    std::vector<std::size_t> lone;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!plain_rest(items[i]) || !in_bar(items[i].x)) continue;
      // A rest that belongs to a beamed group itself cannot complete another pair.
      if (std::none_of(pairs.begin(), pairs.end(), [&](const BeamPair& p) { return p.first == i; })) lone.push_back(i);
    }
    for (const PairRecord& p : pair_records) {
      const float g = p.x1 - p.x0;
      // The rest must have the pair's value, stand before it by half to one and a half times the
      // pair's own gap, and not be used yet. For a pair at 100 and 120, that is a rest from 70 to
      // 90.
      const auto rest = std::find_if(lone.begin(), lone.end(), [&](std::size_t r) {
        const float before = p.x0 - items[r].x;
        return items[r].dur == p.dur && 0.5f * g <= before && before <= 1.5f * g &&
               std::find(set_c.begin(), set_c.end(), r) == set_c.end();
      });
      // All or nothing: one pair without its rest discards the pairs already completed.
      if (rest == lone.end()) {
        set_c.clear();
        break;
      }
      set_c.insert(set_c.end(), {p.first, p.second, *rest});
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
