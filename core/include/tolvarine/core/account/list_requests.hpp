#pragma once
// Lists fetched from the service on threads of their own, numbered as they
// are asked for: their answers come back in any order, and an answer to a
// request older than the newest taken (or than the last drop) changes
// nothing, so a slower thread's older list never replaces a newer one.

#include <cstdint>

namespace tolvarine::core {

struct ListRequests {
  std::uint64_t asked = 0;
  std::uint64_t oldest_wanted = 0;

  // The number of a new request; the answers of those asked before it are
  // still taken until its own arrives.
  std::uint64_t ask() { return ++asked; }
  // Whether the answer to request `n` is taken: not when a newer one was.
  bool take(std::uint64_t n) {
    if (n < oldest_wanted) return false;
    oldest_wanted = n;
    return true;
  }
  // The answers of every request asked so far are dropped.
  void drop_all() { oldest_wanted = asked + 1; }
};

}  // namespace tolvarine::core
