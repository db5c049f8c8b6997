#pragma once
// Ids of structs and delete sets: per client, the ranges of clocks whose
// structs are deleted.

#include <cstdint>
#include <utility>
#include <vector>

#include "client_index.hpp"
#include "tolvarine/base/inline_vector.hpp"

namespace tolvarine::crdt::detail {

struct Id {
  std::uint64_t client = 0;
  std::uint64_t clock = 0;
  bool operator==(const Id&) const = default;
};

struct DeleteRange {
  std::uint64_t clock, len;
};
using DeleteRanges = base::InlineVector<DeleteRange>;

// client -> ranges, clients in the order they were first added (which
// decides the order in which an undo re-creates items, as in Yjs); ranges
// sorted and merged where noted.
struct DeleteSet {
  std::vector<std::pair<std::uint64_t, DeleteRanges>> clients;

  // A few clients are searched in place; more get an index, built when a
  // lookup needs it (sets that are only read through never build one).
  static constexpr std::size_t kIndexFrom = 16;
  DeleteRanges& of(std::uint64_t client) {
    // Ranges mostly come a client at a time.
    if (!clients.empty() && clients.back().first == client) return clients.back().second;
    if (clients.size() < kIndexFrom) {
      for (auto& [c, dels] : clients)
        if (c == client) return dels;
      clients.emplace_back(client, DeleteRanges{});
      return clients.back().second;
    }
    catch_up();
    bool added;
    std::size_t pos = index_.find_or_add(client, clients.size(), added);
    if (added) {
      clients.emplace_back(client, DeleteRanges{});
      indexed_ = clients.size();
    }
    return clients[pos].second;
  }
  const DeleteRanges* find(std::uint64_t client) const {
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
  void append_new(std::uint64_t client, DeleteRanges ranges) { clients.emplace_back(client, std::move(ranges)); }
  void add(std::uint64_t client, std::uint64_t clock, std::uint64_t len) { of(client).push_back({clock, len}); }
  void sort_and_merge();
  bool contains(const Id& id) const;  // needs sorted ranges
  bool empty() const { return clients.empty(); }
  static DeleteSet merge(const DeleteSet& a, const DeleteSet& b);
  // Empties the set (the list keeps its room when it is small).
  void clear() {
    if (clients.capacity() > 64) clients = {};
    clients.clear();
    forget_index();
  }
  // For a caller that changed `clients` itself.
  void forget_index() {
    if (indexed_ > 0) index_ = ClientIndex();
    indexed_ = 0;
  }

 private:
  void catch_up() const {
    bool added;
    for (; indexed_ < clients.size(); ++indexed_) index_.find_or_add(clients[indexed_].first, indexed_, added);
  }
  mutable ClientIndex index_;
  mutable std::size_t indexed_ = 0;  // clients in the index
};

}  // namespace tolvarine::crdt::detail
