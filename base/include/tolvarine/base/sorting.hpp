#pragma once
// Stable sorting without the buffer the library's stable sort asks the heap
// for on every call: ranges of a few elements, as most lists of one bar or
// one staff are, are sorted in place by insertion, which keeps equal
// elements in order as that sort does; longer ones go to the library.

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace tolvarine::base {

inline constexpr std::ptrdiff_t kInsertionSortLength = 16;

template <class It, class Compare>
void sort_stable(It first, It last, Compare comp) {
  if (last - first > kInsertionSortLength) {
    std::stable_sort(first, last, comp);
    return;
  }
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    if (!comp(*i, *std::prev(i))) continue;
    auto value = std::move(*i);
    It j = i;
    do {
      *j = std::move(*std::prev(j));
      --j;
    } while (j != first && comp(value, *std::prev(j)));
    *j = std::move(value);
  }
}

template <class It>
void sort_stable(It first, It last) {
  sort_stable(first, last, std::less<>());
}

}  // namespace tolvarine::base
