#pragma once
// The observers of a document. They are kept under a lock of all
// documents' observers, so that they can be added and removed inside
// transactions and observers, and the calls in flight are listed there,
// so that removing an observer can wait for its calls (and can tell when
// that wait would never end, also across documents).

#include <cstdint>
#include <memory>
#include <vector>

#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt::detail {

struct ObserverEntry {
  std::uint64_t id;
  Doc::CommitObserver f;
  bool removed = false;
};

struct Observers {
  std::vector<std::shared_ptr<ObserverEntry>> list;
  std::uint64_t next = 1;
};

// The observers registered now.
std::vector<std::shared_ptr<ObserverEntry>> registered(const Observers& obs);

// Calls each observer of `list` (taken before the commit) that is still
// registered; a failing one is reported on the standard error.
void deliver(const std::vector<std::shared_ptr<ObserverEntry>>& list, const CommittedUpdate& commit);

}  // namespace tolvarine::crdt::detail
