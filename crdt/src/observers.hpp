#pragma once
// The observers of a document: kept under a lock of their own, so that they
// can be added and removed inside transactions and observers, and counted
// while called, so that removing one waits for its calls in flight.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt::detail {

struct ObserverEntry {
  std::uint64_t id;
  Doc::CommitObserver f;
  std::uint32_t running = 0;  // calls in flight
  bool removed = false;
};

struct Observers {
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<std::shared_ptr<ObserverEntry>> list;
  std::uint64_t next = 1;
};

// Calls each observer of `list` (taken before the commit) that is still
// registered; a failing one is reported on the standard error.
void deliver(Observers& obs, const std::vector<std::shared_ptr<ObserverEntry>>& list, const CommittedUpdate& commit);

}  // namespace tolvarine::crdt::detail
