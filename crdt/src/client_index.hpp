#pragma once
// Client ids to positions in a list, by open addressing over flat slots (no
// allocation per client), at most three quarters full.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvarine::crdt::detail {

class ClientIndex {
 public:
  // The position stored for `client`, or `fresh` stored and answered.
  std::size_t find_or_add(std::uint64_t client, std::size_t fresh, bool& added) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow(std::max<std::size_t>(32, slots_.size() * 2));
    std::size_t s = slot_of(client);
    added = slots_[s].pos == 0;
    if (added) {
      slots_[s] = Slot{client, fresh + 1};
      ++size_;
    }
    return slots_[s].pos - 1;
  }
  std::optional<std::size_t> find(std::uint64_t client) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[slot_of(client)];
    if (slot.pos == 0) return std::nullopt;
    return slot.pos - 1;
  }
  bool empty() const { return size_ == 0; }
  // Room for `n` clients without growing.
  void reserve(std::size_t n) {
    std::size_t want = 32;
    while (want * 3 < (n + 1) * 4) want *= 2;
    if (want > slots_.size()) grow(want);
  }

 private:
  struct Slot {
    std::uint64_t client = 0;
    std::size_t pos = 0;  // 1 + the position; 0: free
  };
  std::size_t slot_of(std::uint64_t client) const {
    std::size_t mask = slots_.size() - 1;
    std::uint64_t h = client * 0x9e3779b97f4a7c15ull;
    std::size_t s = static_cast<std::size_t>(h ^ (h >> 32)) & mask;
    while (slots_[s].pos != 0 && slots_[s].client != client) s = (s + 1) & mask;
    return s;
  }
  void grow(std::size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot& slot : old)
      if (slot.pos != 0) slots_[slot_of(slot.client)] = slot;
  }
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tolvarine::crdt::detail
