#pragma once
// Ids of structs and delete sets: per client, the ranges of clocks whose
// structs are deleted.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tolvarine::crdt::detail {

struct Id {
  std::uint64_t client = 0;
  std::uint64_t clock = 0;
  bool operator==(const Id&) const = default;
};

struct DeleteRange {
  std::uint64_t clock, len;
};

// client -> position, by open addressing over flat slots (no allocation
// per client).
class ClientIndex {
 public:
  // The position stored for `client`, or `fresh` stored and answered.
  std::size_t find_or_add(std::uint64_t client, std::size_t fresh, bool& added) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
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
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(32, old.size() * 2), Slot{});
    for (const Slot& slot : old)
      if (slot.pos != 0) slots_[slot_of(slot.client)] = slot;
  }
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// client -> ranges, clients in the order they were first added (which
// decides the order in which an undo re-creates items, as in Yjs); ranges
// sorted and merged where noted.
struct DeleteSet {
  std::vector<std::pair<std::uint64_t, std::vector<DeleteRange>>> clients;

  // A few clients are searched in place; more get an index, built when a
  // lookup needs it (sets that are only read through never build one).
  static constexpr std::size_t kIndexFrom = 16;
  std::vector<DeleteRange>& of(std::uint64_t client) {
    if (clients.size() < kIndexFrom) {
      for (auto& [c, dels] : clients)
        if (c == client) return dels;
      clients.emplace_back(client, std::vector<DeleteRange>{});
      return clients.back().second;
    }
    catch_up();
    bool added;
    std::size_t pos = index_.find_or_add(client, clients.size(), added);
    if (added) {
      clients.emplace_back(client, std::vector<DeleteRange>{});
      indexed_ = clients.size();
    }
    return clients[pos].second;
  }
  const std::vector<DeleteRange>* find(std::uint64_t client) const {
    if (clients.size() < kIndexFrom) {
      for (const auto& [c, dels] : clients)
        if (c == client) return &dels;
      return nullptr;
    }
    catch_up();
    auto pos = index_.find(client);
    return pos ? &clients[*pos].second : nullptr;
  }
  // Adds the ranges of a client the set does not hold yet.
  void append_new(std::uint64_t client, std::vector<DeleteRange> ranges) {
    clients.emplace_back(client, std::move(ranges));
  }
  void add(std::uint64_t client, std::uint64_t clock, std::uint64_t len) { of(client).push_back({clock, len}); }
  void sort_and_merge();
  bool contains(const Id& id) const;  // needs sorted ranges
  bool empty() const { return clients.empty(); }
  static DeleteSet merge(const DeleteSet& a, const DeleteSet& b);

 private:
  void catch_up() const {
    bool added;
    for (; indexed_ < clients.size(); ++indexed_) index_.find_or_add(clients[indexed_].first, indexed_, added);
  }
  mutable ClientIndex index_;
  mutable std::size_t indexed_ = 0;  // clients in the index
};

}  // namespace tolvarine::crdt::detail
