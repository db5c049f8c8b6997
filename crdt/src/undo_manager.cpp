// The undo manager follows the Yjs UndoManager: a step holds the items a
// change inserted and the ones it deleted; undoing deletes the first and
// re-creates the second (as new items of this client), and records the
// reverse step on the other stack.

#include "tolvarine/crdt/undo_manager.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>

#include "doc_lock.hpp"
#include "store.hpp"

namespace tolvarine::crdt {

namespace detail {

struct StackItem {
  DeleteSet insertions;
  DeleteSet deletions;
};

struct UndoState final : UndoHook {
  enum class Mode { Recording, Undoing, Redoing };
  DocImpl* impl = nullptr;
  const UndoManager* owner = nullptr;
  std::vector<std::uint32_t> scope;
  UndoOptions options;
  std::vector<StackItem> undo_stack, redo_stack;
  // What the manager's own open transaction does; read and reset under the
  // document's lock.
  Mode mode = Mode::Recording;
  std::atomic<std::int64_t> last_change{0};

  std::int64_t now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  bool in_scope(std::uint32_t i) const {
    const Item& it = impl->items[i];
    return !it.gc && it.key != kNone && std::find(scope.begin(), scope.end(), it.parent) != scope.end();
  }
  void unkeep(std::vector<StackItem>& stack) {
    for (auto& s : stack) {
      impl->iterate_deleted(s.deletions, [&](std::uint32_t i) {
        if (in_scope(i)) impl->items[i].keep = false;
      });
    }
    stack.clear();
  }

  void after_transaction(TxnState& t) override {
    bool own = t.undo_owner == this;
    Mode m = own ? mode : Mode::Recording;
    if (own) mode = Mode::Recording;
    bool undoing = m == Mode::Undoing, redoing = m == Mode::Redoing;
    bool touches = std::any_of(t.changed_roots.begin(), t.changed_roots.end(), [&](std::uint32_t r) {
      return std::find(scope.begin(), scope.end(), r) != scope.end();
    });
    bool tracked = own || (t.undo_owner == nullptr && !t.origin);
    if (!touches || !tracked) return;
    auto& stack = undoing ? redo_stack : undo_stack;
    if (undoing) {
      last_change = 0;
    } else if (!redoing) {
      unkeep(redo_stack);
    }
    // The clients in the order they first appeared in the document.
    std::vector<std::uint32_t> changed = t.added;
    std::sort(changed.begin(), changed.end());
    DeleteSet insertions;
    for (std::uint32_t pos : changed) {
      const ClientStructs& c = impl->clients[pos];
      if (c.state > c.before) insertions.add(c.client, c.before, c.state - c.before);
    }
    std::int64_t at = now();
    std::int64_t previous = last_change;
    if (previous > 0 && at - previous < options.capture_timeout.count() && !stack.empty() && !undoing && !redoing) {
      auto& last = stack.back();
      last.deletions = DeleteSet::merge(last.deletions, t.delete_set);
      last.insertions = DeleteSet::merge(last.insertions, insertions);
    } else {
      stack.push_back(StackItem{std::move(insertions), t.delete_set});
    }
    if (!undoing && !redoing) last_change = at;
    impl->iterate_deleted(t.delete_set, [&](std::uint32_t i) {
      if (in_scope(i)) impl->items[i].keep = true;
    });
  }

  bool deleted_by_stack(const std::vector<StackItem>& stack, const Id& id) const {
    return std::any_of(stack.begin(), stack.end(), [&](const StackItem& s) { return s.deletions.contains(id); });
  }

  // The item as it is now, following the items that re-created it.
  std::pair<std::uint32_t, std::uint64_t> follow_redone(Id id) {
    Id next = id;
    std::uint64_t diff = 0;
    std::uint32_t item;
    bool more;
    do {
      if (diff > 0) next = Id{next.client, next.clock + diff};
      item = impl->find(next);
      diff = next.clock - impl->items[item].id.clock;
      more = impl->items[item].has_redone;
      next = more ? impl->redone.at(item) : Id{};
    } while (more && !impl->items[item].gc);
    return {item, diff};
  }

  std::uint32_t redo_item(std::uint32_t i, const DeleteSet& items_to_delete) {
    auto& items = impl->items;
    if (items[i].has_redone) return impl->item_clean_start(impl->redone.at(i));
    std::uint32_t parent = items[i].parent, key = items[i].key;
    std::uint32_t left;
    if (items[i].right != kNone) {
      left = i;
      while (left != kNone && items[left].right != kNone) {
        const Item& r = items[items[left].right];
        if (!(r.has_redone || items_to_delete.contains(r.id) || deleted_by_stack(undo_stack, r.id) ||
              deleted_by_stack(redo_stack, r.id)))
          break;
        left = items[left].right;
        while (items[left].has_redone) left = impl->item_clean_start(impl->redone.at(left));
      }
      if (left != kNone && items[left].right != kNone) return kNone;
    } else {
      left = impl->branches[parent].current[key];
    }
    Id next{impl->client_id, impl->state(impl->client_id)};
    std::uint32_t n = impl->alloc();
    Item& it = items[n];
    const Item& src = items[i];
    it.id = next;
    it.length = src.length;
    it.left = left;
    if (left != kNone) {
      it.has_origin = true;
      it.origin = items[left].last_id();
    }
    it.parent = parent;
    it.key = key;
    it.content = src.content;
    it.values = src.values;
    if (src.opaque) {
      it.opaque = std::make_unique<Opaque>(*src.opaque);
      it.opaque->branch = kNone;
    }
    it.keep = true;
    items[i].has_redone = true;
    impl->redone[i] = next;
    impl->integrate(n);
    return n;
  }

  // Pops steps until one changes the document.
  bool pop(Doc& doc, Mode m) {
    auto txn = doc.write(options.origin);
    impl->txn->undo_owner = this;
    txn.undo_manager_ = owner;
    mode = m;
    auto& stack = m == Mode::Undoing ? undo_stack : redo_stack;
    bool performed = false;
    while (!stack.empty() && !performed) {
      StackItem step = std::move(stack.back());
      stack.pop_back();
      std::vector<std::uint32_t> to_redo, to_delete;
      impl->iterate_deleted(step.insertions, [&](std::uint32_t s) {
        if (impl->items[s].gc) return;
        if (impl->items[s].has_redone) {
          auto [item, diff] = follow_redone(impl->items[s].id);
          if (diff > 0)
            item = impl->item_clean_start(Id{impl->items[item].id.client, impl->items[item].id.clock + diff});
          s = item;
        }
        if (!impl->items[s].deleted && in_scope(s)) to_delete.push_back(s);
      });
      impl->iterate_deleted(step.deletions, [&](std::uint32_t s) {
        if (in_scope(s) && !step.insertions.contains(impl->items[s].id) &&
            std::find(to_redo.begin(), to_redo.end(), s) == to_redo.end())
          to_redo.push_back(s);
      });
      for (std::uint32_t s : to_redo) performed = redo_item(s, step.insertions) != kNone || performed;
      for (auto it = to_delete.rbegin(); it != to_delete.rend(); ++it) {
        impl->delete_item(*it);
        performed = true;
      }
    }
    txn.commit();
    return performed;
  }
};

}  // namespace detail

namespace {

// The document's lock for a member that changes the manager, unless this
// thread holds a transaction already (and so the lock).
std::unique_lock<detail::DocLock> exclusive(Doc& doc, detail::DocLock& lock) {
  if (detail::holds_transaction(&doc, true)) return {};
  if (detail::holds_transaction(&doc, false)) {
    std::fprintf(stderr, "crdt: the undo manager changed while a read transaction is open on this thread\n");
    std::abort();
  }
  return std::unique_lock(lock);
}

std::shared_lock<detail::DocLock> shared(Doc& doc, detail::DocLock& lock) {
  if (detail::holds_transaction(&doc, false)) return {};
  return std::shared_lock(lock);
}

}  // namespace

UndoManager::UndoManager(std::shared_ptr<Doc> doc, const MapRef& scope, UndoOptions options)
    : doc_(std::move(doc)), state_(std::make_unique<detail::UndoState>()) {
  state_->impl = doc_->impl_.get();
  state_->owner = this;
  state_->options = std::move(options);
  state_->scope.push_back(scope.index_);
  auto lock = exclusive(*doc_, *doc_->lock_);
  doc_->impl_->undo_hooks.push_back(state_.get());
}

UndoManager::~UndoManager() {
  auto lock = exclusive(*doc_, *doc_->lock_);
  std::erase(doc_->impl_->undo_hooks, state_.get());
}

void UndoManager::expand_scope(const MapRef& map) {
  auto lock = exclusive(*doc_, *doc_->lock_);
  if (std::find(state_->scope.begin(), state_->scope.end(), map.index_) == state_->scope.end())
    state_->scope.push_back(map.index_);
}

bool UndoManager::undo() { return state_->pop(*doc_, detail::UndoState::Mode::Undoing); }
bool UndoManager::redo() { return state_->pop(*doc_, detail::UndoState::Mode::Redoing); }

bool UndoManager::can_undo() const {
  auto lock = shared(*doc_, *doc_->lock_);
  return !state_->undo_stack.empty();
}

bool UndoManager::can_redo() const {
  auto lock = shared(*doc_, *doc_->lock_);
  return !state_->redo_stack.empty();
}

void UndoManager::stop_capturing() { state_->last_change = 0; }

void UndoManager::clear() {
  auto txn = doc_->write();
  state_->unkeep(state_->undo_stack);
  state_->unkeep(state_->redo_stack);
  txn.commit();
}

}  // namespace tolvarine::crdt
