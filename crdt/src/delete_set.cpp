/*
 * Keeps per-client deleted clock ranges sorted and joined, so that a binary search can answer
 * whether an id is deleted and the union of two sets needs only appending and one more
 * sort_and_merge.
 */
#include "delete_set.hpp"

#include <algorithm>

namespace tolvarine::crdt::detail {

void DeleteSet::sort_and_merge() {
  for (auto& [client, dels] : clients) {
    if (dels.size() < 2) continue;
    std::sort(dels.begin(), dels.end(), [](const DeleteRange& a, const DeleteRange& b) { return a.clock < b.clock; });
    std::size_t j = 1;
    for (std::size_t i = 1; i < dels.size(); ++i) {
      DeleteRange& left = dels[j - 1];
      const DeleteRange right = dels[i];
      // Ranges that only touch join too: {0,3} and {3,2} become {0,5}. The max keeps {0,10} whole
      // when {2,3} lies inside it.
      if (left.clock + left.len >= right.clock) {
        left.len = std::max(left.len, right.clock + right.len - left.clock);
      } else {
        dels[j++] = right;
      }
    }
    dels.truncate(j);
  }
}

bool DeleteSet::contains(const Id& id) const {
  const auto* found = find(id.client);
  if (found == nullptr) return false;
  const auto& dels = *found;
  auto pos = std::upper_bound(dels.begin(), dels.end(), id.clock,
                              [](std::uint64_t clock, const DeleteRange& r) { return clock < r.clock; });
  if (pos == dels.begin()) return false;
  // The last range starting at or before the clock is the only candidate.
  --pos;
  return id.clock < pos->clock + pos->len;
}

DeleteSet DeleteSet::merge(const DeleteSet& a, const DeleteSet& b) {
  DeleteSet out = a;
  for (const auto& [client, dels] : b.clients) {
    out.of(client).append(dels.begin(), dels.end());
  }
  out.sort_and_merge();
  return out;
}

}  // namespace tolvarine::crdt::detail
