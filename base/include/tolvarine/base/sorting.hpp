#pragma once
// Stable sorting without the buffer the library's stable sort asks the heap
// for on every call: ranges of a few elements, as most lists of one bar or
// one staff are, are sorted in place by insertion, which keeps equal
// elements in order as that sort does; longer ones go to the library.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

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

// Sorts pairs of a coordinate and an index into the order std::sort gives
// them, coordinate first and index second. Lists of a page's or a staff's
// items come mostly in the order of their indices and often already in the
// order of the coordinate: those are left as they are, and long ones are
// sorted by their coordinates' bits in a few passes with no comparison to
// mispredict (equal coordinates keep their indices' order, which the pass
// keeps, and the two zeros count as one). Lists with a NaN or with their
// indices out of order, and short ones, go to the library.
inline constexpr std::size_t kRadixSortLength = 64;

template <class Index>
void sort_keyed(std::vector<std::pair<float, Index>>& list) {
  const std::size_t n = list.size();
  bool sorted = true, indices_in_order = true;
  for (std::size_t i = 1; i < n; ++i) {
    sorted = sorted && !(list[i] < list[i - 1]);
    indices_in_order = indices_in_order && list[i - 1].second < list[i].second;
  }
  bool numbers = true;
  for (const auto& entry : list) numbers = numbers && !std::isnan(entry.first);
  if (sorted && numbers) return;
  if (n < kRadixSortLength || !numbers || !indices_in_order || n > std::numeric_limits<std::uint32_t>::max()) {
    std::sort(list.begin(), list.end());
    return;
  }
  // The bits of a number, as an unsigned integer in the numbers' order.
  const auto bits = [](float v) {
    const auto u = std::bit_cast<std::uint32_t>(v + 0.0f);  // -0 + 0 is +0
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  std::vector<std::uint32_t> keys(n), order(n), next(n);
  std::array<std::array<std::uint32_t, 256>, 4> counts{};
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = bits(list[i].first);
    order[i] = static_cast<std::uint32_t>(i);
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][(keys[i] >> (8 * pass)) & 0xffu];
  }
  for (int pass = 0; pass < 4; ++pass) {
    auto& count = counts[pass];
    const std::uint32_t first_byte = (keys[0] >> (8 * pass)) & 0xffu;
    if (count[first_byte] == n) continue;  // every key alike in this byte
    std::uint32_t at = 0;
    for (std::uint32_t& c : count) {
      const std::uint32_t here = c;
      c = at;
      at += here;
    }
    for (const std::uint32_t i : order) next[count[(keys[i] >> (8 * pass)) & 0xffu]++] = i;
    order.swap(next);
  }
  std::vector<std::pair<float, Index>> out;
  out.reserve(n);
  for (const std::uint32_t i : order) out.push_back(list[i]);
  list = std::move(out);
}

}  // namespace tolvarine::base
