#pragma once
// Undo and redo of local changes to a set of root maps, with the semantics of
// the Yjs UndoManager: changes that follow each other within the capture
// timeout form one step, and only transactions without an origin (plus the
// manager's own undo and redo) are recorded. The manager's own transactions
// carry `UndoOptions::origin`, and their `CommittedUpdate::undo_manager`
// names the manager. A peer's types nested in a map of the scope, at any
// depth, lie in the scope too: a change inside one is recorded, and undoing
// the change that replaced or removed one brings it back with its content.
//
// Every member may be called from any thread; each works under the
// document's lock, so a change committed by another thread meanwhile is
// recorded as the change it is.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt {

namespace detail {
struct UndoState;
}

struct UndoOptions {
  std::chrono::milliseconds capture_timeout{500};
  // Milliseconds of some clock; the wall clock (milliseconds since the Unix
  // epoch) when empty. A reading of 0 counts as "no earlier change".
  std::function<std::int64_t()> clock;
  // The origin of the manager's undo and redo transactions.
  std::string origin = "undo_manager";
};

class UndoManager {
 public:
  UndoManager(std::shared_ptr<Doc> doc, const MapRef& scope, UndoOptions options = {});
  ~UndoManager();
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;

  // Adds a root map to the scope.
  void expand_scope(const MapRef& map);

  // Each answers whether the document changed. Each opens a write
  // transaction of its own, so none may be called while this thread holds
  // a transaction of the document.
  bool undo();
  bool redo();
  bool can_undo() const;
  bool can_redo() const;
  // Makes the next recorded change start a new step.
  void stop_capturing();
  // Drops both stacks.
  void clear();

 private:
  std::shared_ptr<Doc> doc_;
  std::unique_ptr<detail::UndoState> state_;
};

}  // namespace tolvarine::crdt
