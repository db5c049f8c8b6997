#pragma once
// Values by key, kept in one list in the order they were added and found
// through a table of slots probed linearly from the key's hash: each slot
// the place of an entry (one more than it) or 0, at most half of them
// taken. A lookup reads one list of four-byte slots and one entry; the
// slots grow without touching an entry. Entries are never removed one by
// one, only all at once.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tolvarine::base {

template <class Key, class Value, class Hash = std::hash<Key>>
class LinearProbeMap {
 public:
  // Room for `expected` entries before the slots grow.
  explicit LinearProbeMap(std::size_t expected = 0)
      : slots_(std::bit_ceil(std::max<std::size_t>(kLeastSlots, 2 * expected)), 0) {
    entries_.reserve(expected);
  }
  // Copied, never moved from: a map always has its slots to probe, and
  // none of the checks a map left without them would ask of each lookup.
  LinearProbeMap(const LinearProbeMap&) = default;
  LinearProbeMap& operator=(const LinearProbeMap&) = default;

  const Value* find(const Key& key) const {
    const std::uint32_t at = slots_[slot_of(key)];
    return at == 0 ? nullptr : &entries_[at - 1].value;
  }
  Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

  // The value kept for `key`, or the one `make()` gives, kept for it.
  // `make` must not touch this map. Adding an entry may move the others:
  // a reference handed out before is not read after the next one is added.
  template <class Make>
  Value& find_or_add(const Key& key, Make&& make) {
    std::uint32_t& slot = slots_[slot_of(key)];
    if (slot != 0) return entries_[slot - 1].value;
    entries_.push_back({key, std::forward<Make>(make)()});
    slot = static_cast<std::uint32_t>(entries_.size());
    if (2 * entries_.size() > slots_.size()) grow();
    return entries_.back().value;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Forgets every entry and keeps the room made for them.
  void clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
  }

 private:
  static constexpr std::size_t kLeastSlots = 16;
  struct Entry {
    Key key;
    Value value;
  };
  // The key's slot, or the empty one where it goes.
  std::size_t slot_of(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash{}(key)&mask;; i = (i + 1) & mask)
      if (slots_[i] == 0 || entries_[slots_[i] - 1].key == key) return i;
  }
  // Rare (once per doubling): kept out of the code of each lookup.
  [[gnu::noinline]] void grow() {
    slots_.assign(2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      // The keys differ: each goes to the first empty slot from its hash.
      std::size_t i = Hash{}(entries_[k].key) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = static_cast<std::uint32_t>(k + 1);
    }
  }
  std::vector<std::uint32_t> slots_;
  std::vector<Entry> entries_;
};

}  // namespace tolvarine::base
