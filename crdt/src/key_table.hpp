#pragma once
// Texts numbered in the order they were first added.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::crdt::detail {

constexpr std::uint32_t kNone = 0xffffffffu;

// Texts with an index each, for keys and map names: open addressing over
// slots that hold the index and the hash, so lookups by string_view
// allocate nothing and compare texts only on a full hash match.
class KeyTable {
 public:
  std::uint32_t find(std::string_view key) const {
    if (slots_.empty()) return kNone;
    std::uint64_t h = hash(key);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      const Slot& slot = slots_[s];
      if (slot.index == 0) return kNone;
      if (slot.hash == static_cast<std::uint32_t>(h) && keys_[slot.index - 1] == key) return slot.index - 1;
    }
  }
  std::uint32_t intern(std::string_view key, bool& added) {
    added = false;
    std::uint64_t h = hash(key);
    if (!slots_.empty()) {
      std::size_t mask = slots_.size() - 1;
      for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.index == 0) break;
        if (slot.hash == static_cast<std::uint32_t>(h) && keys_[slot.index - 1] == key) return slot.index - 1;
      }
    }
    added = true;
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    auto k = static_cast<std::uint32_t>(keys_.size());
    keys_.emplace_back(key);
    place(Slot{k + 1, static_cast<std::uint32_t>(h)});
    return k;
  }
  const std::string& operator[](std::uint32_t i) const { return keys_[i]; }
  std::size_t size() const { return keys_.size(); }

 private:
  struct Slot {
    std::uint32_t index = 0;  // 1 + the key's index; 0: free
    std::uint32_t hash = 0;
  };
  static std::uint64_t hash(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, then mixed
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
  }
  void place(Slot slot) {
    std::size_t mask = slots_.size() - 1;
    std::size_t s = slot.hash & mask;
    while (slots_[s].index != 0) s = (s + 1) & mask;
    slots_[s] = slot;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
    for (const Slot& slot : old)
      if (slot.index != 0) place(slot);
  }
  std::vector<std::string> keys_;
  std::vector<Slot> slots_;
};

}  // namespace tolvarine::crdt::detail
