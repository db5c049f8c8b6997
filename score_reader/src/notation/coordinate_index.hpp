#pragma once
// The indices of a list's items in the order of one coordinate of theirs,
// so that the items near a place are found in a window of that coordinate
// rather than over the whole list. An item at no finite coordinate lies in
// no window: a caller's own test must take none such.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

class CoordinateIndex {
 public:
  CoordinateIndex() = default;
  // `key(item)`: the coordinate of each item of `items`.
  template <class Items, class Key>
  CoordinateIndex(const Items& items, Key key) {
    by_.reserve(items.size());
    std::uint32_t i = 0;
    for (const auto& item : items) {
      const float v = key(item);
      if (std::isfinite(v)) by_.emplace_back(v, i);
      ++i;
    }
    base::sort_keyed(by_);
  }

  // `f(index)` for each item with lo < coordinate < hi, in the order of
  // the coordinate.
  template <class F>
  void each_between(float lo, float hi, F f) const {
    auto it = std::upper_bound(by_.begin(), by_.end(), lo,
                               [](float v, const std::pair<float, std::uint32_t>& e) { return v < e.first; });
    for (; it != by_.end() && it->first < hi; ++it) f(it->second);
  }

  // The indices of the items with lo < coordinate < hi, in their order in
  // the list.
  void between(float lo, float hi, std::vector<std::uint32_t>& out) const {
    out.clear();
    each_between(lo, hi, [&](std::uint32_t i) { out.push_back(i); });
    std::sort(out.begin(), out.end());
  }

 private:
  std::vector<std::pair<float, std::uint32_t>> by_;
};

}  // namespace tolvarine::score_reader
