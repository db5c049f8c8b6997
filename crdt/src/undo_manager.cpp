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
#include <string>
#include <unordered_set>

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
  bool scoped(std::uint32_t root) const { return std::find(scope.begin(), scope.end(), root) != scope.end(); }
  // The root map that holds a type (a branch), at any depth.
  std::uint32_t root_of(std::uint32_t branch) const {
    while (!impl->is_root(branch)) branch = impl->items[impl->branches[branch].item].parent;
    return branch;
  }
  // Whether an item lies in a map of the scope, at any depth.
  bool in_scope(std::uint32_t i) const {
    const Item& it = impl->items[i];
    return !it.gc && it.parent != kNone && scoped(root_of(it.parent));
  }
  // Keeps an item's content from garbage collection, or lets it go, with
  // the items of the types that hold it, up to one that is so already.
  void keep_item(std::uint32_t i, bool keep) {
    while (i != kNone && impl->items[i].keep != keep) {
      Item& it = impl->items[i];
      it.keep = keep;
      i = it.parent == kNone ? kNone : impl->branches[it.parent].item;
    }
  }
  void unkeep(std::vector<StackItem>& stack) {
    for (auto& s : stack) {
      impl->iterate_deleted(s.deletions, [&](std::uint32_t i) {
        if (in_scope(i)) keep_item(i, false);
      });
    }
    stack.clear();
  }

  void after_transaction(TxnState& t) override {
    bool own = t.undo_owner == this;
    Mode m = own ? mode : Mode::Recording;
    if (own) mode = Mode::Recording;
    bool undoing = m == Mode::Undoing, redoing = m == Mode::Redoing;
    // A change of a root map of the scope, or of a type in one that is
    // not deleted.
    bool touches = std::any_of(t.changed_roots.begin(), t.changed_roots.end(),
                               [&](std::uint32_t r) { return scoped(r); }) ||
                   std::any_of(t.changed_types.begin(), t.changed_types.end(), [&](std::uint32_t b) {
                     return !impl->items[impl->branches[b].item].deleted && scoped(root_of(b));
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
      if (in_scope(i)) keep_item(i, true);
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

  // Follows the items that re-created `i` to the one that is now.
  std::uint32_t redone_now(std::uint32_t i) {
    while (impl->items[i].has_redone) i = impl->item_clean_start(impl->redone.at(i));
    return i;
  }
  // The item of the type that holds an item; kNone for a root map's.
  std::uint32_t holder_of(std::uint32_t i) const {
    std::uint32_t parent = impl->items[i].parent;
    return parent == kNone ? kNone : impl->branches[parent].item;
  }

  using Set = std::unordered_set<std::uint32_t>;

  // Re-creates a deleted item as a new one of this client, as Yjs redoes
  // it. When the type that holds it is deleted, the item goes into what
  // re-created that type, which is re-created first when it is to be
  // re-created too (and so on outwards). kNone when it cannot be: a
  // concurrent change took its place, or its type is gone.
  std::uint32_t redo_item(std::uint32_t i, const Set& to_redo, const DeleteSet& items_to_delete) {
    auto& items = impl->items;
    if (items[i].has_redone) return impl->item_clean_start(impl->redone.at(i));
    std::vector<std::uint32_t> chain{i};  // innermost first
    for (std::uint32_t h = holder_of(i); h != kNone && items[h].deleted && !items[h].has_redone; h = holder_of(h)) {
      if (to_redo.count(h) == 0) return kNone;
      chain.push_back(h);
    }
    std::uint32_t made = kNone;
    for (auto c = chain.rbegin(); c != chain.rend() && (made = redo_one(*c, items_to_delete)) != kNone; ++c) {
    }
    return made;
  }

  // Re-creates one item whose holder, if deleted, has been re-created.
  std::uint32_t redo_one(std::uint32_t i, const DeleteSet& items_to_delete) {
    auto& items = impl->items;
    std::uint32_t holder = holder_of(i), parent = items[i].parent;
    if (holder != kNone && items[holder].deleted) {
      holder = redone_now(holder);
      const Item& h = items[holder];
      if (h.content != ContentKind::Type || !h.opaque) return kNone;
      parent = h.opaque->branch;
    }
    std::uint32_t left = kNone, right = kNone, key = kNone;
    if (items[i].key == kNone) {
      // An element of a sequence goes back where it was: between its
      // nearest neighbours, or what re-created them, that lie in its type.
      auto in_type = [&](std::uint32_t o) {
        while (o != kNone && (items[o].gc || holder_of(o) != holder))
          o = items[o].has_redone ? impl->item_clean_start(impl->redone.at(o)) : kNone;
        return o;
      };
      for (left = items[i].left; left != kNone; left = items[left].left) {
        if (std::uint32_t o = in_type(left); o != kNone) {
          left = o;
          break;
        }
      }
      for (right = i; right != kNone; right = items[right].right) {
        if (std::uint32_t o = in_type(right); o != kNone) {
          right = o;
          break;
        }
      }
    } else {
      const std::string name = impl->branches[items[i].parent].keys[items[i].key];
      key = impl->branches[parent].intern(name);
      if (items[i].right != kNone) {
        // Overwritten: it comes back only over what this manager's steps
        // deleted or re-created, never over a concurrent change.
        std::uint32_t last = i;
        while (last != kNone && items[last].right != kNone) {
          const Item& r = items[items[last].right];
          if (!(r.has_redone || items_to_delete.contains(r.id) || deleted_by_stack(undo_stack, r.id) ||
                deleted_by_stack(redo_stack, r.id)))
            break;
          last = redone_now(items[last].right);
        }
        if (last != kNone && items[last].right != kNone) return kNone;
      }
      // After the key's value (which is where that search ends when the
      // type is the item's own).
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
    it.right = right;
    if (right != kNone) {
      it.has_right_origin = true;
      it.right_origin = items[right].id;
    }
    it.parent = parent;
    it.key = key;
    it.content = src.content;
    it.values = src.values;
    if (src.opaque) {
      it.opaque = std::make_unique<Opaque>(*src.opaque);
      it.opaque->branch = kNone;
    }
    items[i].has_redone = true;
    impl->redone[i] = next;
    keep_item(n, true);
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
      Set redo_set;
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
        if (in_scope(s) && !step.insertions.contains(impl->items[s].id) && redo_set.insert(s).second)
          to_redo.push_back(s);
      });
      for (std::uint32_t s : to_redo) performed = redo_item(s, redo_set, step.insertions) != kNone || performed;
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
