// Struct store, integration of items (the YATA rules of Yjs restricted to
// map entries), deletion, garbage collection and struct merging.

#include "store.hpp"

#include <random>

#include "lib0.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::crdt::detail {

// Keeps a document's items in per-client lists ordered by clock and links each item into a key's
// chain or a branch's sequence. A change runs between begin and commit: map_set, or whatever calls
// integrate, links an item, add_struct appends it to its client's list, and deletions gather in
// the transaction's delete set. Lookups go by clock through find_index, and split cuts an item
// when an id falls inside it. commit then drops deleted content, merges neighbours again and
// encodes the update. The methods share the open transaction through txn and tell this
// transaction's marks from older ones by serial.
ClientId random_client_id() {
  static thread_local std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<std::uint32_t>{}(rng);
}

// ---------------------------------------------------------------- root maps

std::uint32_t DocImpl::root(std::string_view name) {
  bool added;
  std::uint32_t r = root_names.intern(name, added);
  if (added) {
    // The interned index is also the position in root_branch, so the two must grow together.
    // Branch numbers are handed out to roots and nested types alike, hence the extra step from one
    // to the other.
    root_branch.push_back(static_cast<std::uint32_t>(branches.size()));
    branches.emplace_back();
    branches.back().name = std::string(name);
    branches.back().valid_name = base::is_valid_utf8(name);
  }
  return root_branch[r];
}

// Unlike root, this creates nothing for an unknown name, so it can serve const callers.
std::uint32_t DocImpl::find_root(std::string_view name) const {
  std::uint32_t r = root_names.find(name);
  return r == kNone ? kNone : root_branch[r];
}

// ---------------------------------------------------------------- store

std::uint32_t DocImpl::alloc() {
  if (!free_items.empty()) {
    auto i = free_items.back();
    free_items.pop_back();
    // A released slot still carries its old links and flags, so it is reset here rather than in
    // release.
    items[i] = Item{};
    return i;
  }
  return items.add();
}

void DocImpl::release(std::uint32_t i) {
  // The redone map goes by item index, and that index is about to be reused; a leftover entry
  // would attach to an unrelated item. The caller must already have unlinked the item from its
  // neighbours and its client's list.
  if (items[i].has_redone) redone.erase(i);
  items[i].values = {};
  items[i].opaque.reset();
  free_items.push_back(i);
}

StateVector DocImpl::state_vector() const {
  StateVector sv;
  for (const ClientStructs& c : clients) {
    // Clients without structs are left out rather than listed with clock 0.
    if (!c.structs.empty()) sv.set(c.client, c.state);
  }
  return sv;
}

// The last struct that starts at or before `clock`. The first guess is
// where the clock would lie if the structs were of equal length (as Yjs
// guesses), which is right at once for the common runs of one-long items.
std::size_t DocImpl::find_index(const ClientStructs& c, std::uint64_t clock) {
  const auto& structs = c.structs;
  // Index 0 is no valid entry here, so callers that go on to read the entry must pass a client
  // that has structs.
  if (structs.empty()) return 0;
  std::size_t lo = 0, hi = structs.size() - 1;
  // Besides being quick for the newest clock, this guarantees below that the clock is less than
  // the state, so the first guess stays under hi and structs[mid + 1] exists.
  if (structs[hi].clock <= clock) return hi;
  // The answer lies in [lo, hi): structs[hi] starts after `clock`.
  std::size_t mid = static_cast<std::size_t>(static_cast<unsigned __int128>(clock) * hi / c.state);
  // With structs at clocks 0, 4 and 5, state 10 and clock 4, the guess is 4 * 2 / 10 = 0. Struct 1
  // does not start after 4, so lo stays 0 and mid becomes 1, which is the answer because struct 2
  // starts at 5.
  while (lo + 1 < hi) {
    if (structs[mid].clock <= clock) {
      if (structs[mid + 1].clock > clock) return mid;
      lo = mid;
    } else {
      hi = mid;
    }
    mid = (lo + hi) / 2;
  }
  return lo;
}

std::uint32_t DocImpl::find(const Id& id) {
  const ClientStructs& c = structs_of(id.client);
  return c.structs[find_index(c, id.clock)].item;
}

std::size_t DocImpl::find_index_clean_start(ClientStructs& c, std::uint64_t clock) {
  std::size_t index = find_index(c, clock);
  const StructEntry e = c.structs[index];
  // For a struct covering clocks 10 to 14 and clock 12, split gets 2: the old item keeps 10 and
  // 11, and a new entry for 12 to 14 goes in behind it. A garbage-collected range is not cut, so
  // the result may then start before the clock asked for.
  if (e.clock < clock && !items[e.item].gc) {
    std::uint32_t right = split(e.item, clock - e.clock);
    c.structs.insert(index + 1, StructEntry{clock, right});
    return index + 1;
  }
  return index;
}

std::uint32_t DocImpl::item_clean_start(const Id& id) {
  ClientStructs& c = structs_of(id.client);
  return c.structs[find_index_clean_start(c, id.clock)].item;
}

std::uint32_t DocImpl::item_clean_end(const Id& id) {
  ClientStructs& c = structs_of(id.client);
  std::size_t index = find_index(c, id.clock);
  std::uint32_t si = c.structs[index].item;
  const Item& s = items[si];
  // Makes the returned item end exactly at the id. For clocks 10 to 14 and id clock 12, the left
  // part is 3 long and the new entry starts at 13. A garbage-collected range comes back whole.
  if (id.clock != s.id.clock + s.length - 1 && !s.gc) {
    std::uint32_t right = split(si, id.clock - s.id.clock + 1);
    c.structs.insert(index + 1, StructEntry{id.clock + 1, right});
  }
  return si;
}

std::uint32_t DocImpl::split(std::uint32_t li, std::uint64_t diff) {
  // Cuts the item so that li keeps the first diff units and the new item takes the rest; diff must
  // lie strictly between 0 and the length. The client's struct list is not touched: the caller has
  // to insert the entry for the returned item.
  std::uint32_t ri = alloc();
  Item& l = items[li];
  Item& r = items[ri];
  r.id = Id{l.id.client, l.id.clock + diff};
  r.length = l.length - diff;
  r.left = li;
  // The right part names the last unit of the left part as its origin, which is the very link
  // try_merge_with_lefts demands before it joins the two again.
  r.has_origin = true;
  r.origin = Id{l.id.client, l.id.clock + diff - 1};
  r.right = l.right;
  r.has_right_origin = l.has_right_origin;
  r.right_origin = l.right_origin;
  r.parent = l.parent;
  r.key = l.key;
  r.content = l.content;
  if (l.content == ContentKind::Any) {
    r.values = l.values.split_off(diff);
  } else if (l.opaque) {
    // Only texts and JSON lists are longer than one.
    r.opaque = std::make_unique<Opaque>();
    if (l.content == ContentKind::String) {
      r.opaque->text = split_utf16(l.opaque->text, diff);
    } else {
      auto& json = l.opaque->json;
      r.opaque->json.assign(std::make_move_iterator(json.begin() + static_cast<std::ptrdiff_t>(diff)),
                            std::make_move_iterator(json.end()));
      json.resize(diff);
      if (!l.values.empty()) r.values = l.values.split_off(diff);
    }
  }
  r.deleted = l.deleted;
  r.keep = l.keep;
  if (l.has_redone) {
    r.has_redone = true;
    const Id by = redone.at(li);
    // The replacement is cut at the same offset: if the item was re-created from clock 40 on and
    // diff is 3, the right part was re-created from clock 43 on.
    redone[ri] = Id{by.client, by.clock + diff};
  }
  l.right = ri;
  if (r.right != kNone) items[r.right].left = ri;
  txn->merge_structs.push_back(r.id);
  // The right part is now last in its key's chain, so the branch must point to it as the newest
  // item.
  if (r.key != kNone && r.right == kNone && r.parent != kNone) branches[r.parent].current[r.key] = ri;
  l.length = diff;
  return ri;
}

void DocImpl::add_struct(std::uint32_t i) {
  const Item& s = items[i];
  ClientStructs* found = find_client(s.id.client);
  if (found == nullptr) {
    bool fresh;
    client_index.find_or_add(s.id.client, clients.size(), fresh);
    found = &clients.emplace_back();
    found->client = s.id.client;
  }
  ClientStructs& c = *found;
  // The first struct a client gets in this transaction saves its old state in before. Later ones
  // leave it alone, so commit knows where the client's new structs begin.
  if (c.added_in != serial) {
    c.added_in = serial;
    c.before = c.state;
    txn->added.push_back(static_cast<std::uint32_t>(&c - clients.data()));
  }
  c.structs.push_back(StructEntry{s.id.clock, i});
  // The state is simply set to the end of this struct, so structs have to be added in clock order
  // and without gaps for find_index to work.
  c.state = s.id.clock + s.length;
}

namespace {
bool holds_type(const Item& it) { return it.content == ContentKind::Type && it.opaque && it.opaque->branch != kNone; }
void give_up_content(Item& it) {
  // Id, length and links stay, so the item still covers its clocks and holds its place among its
  // neighbours.
  it.content = ContentKind::Deleted;
  it.values = {};
  it.opaque.reset();
}
}  // namespace

bool DocImpl::mark_deleted(Item& it) {
  // An item enters the delete set and notes its parent's change just once, and callers use the
  // answer to avoid going through its nested items again.
  if (it.deleted) return false;
  it.deleted = true;
  txn->delete_set.add(it.id.client, it.id.clock, it.length);
  if (it.parent != kNone) {
    if (is_root(it.parent)) changed(it.parent, it.key);
    else changed_type(it.parent);
  }
  return true;
}

// Deletes an item; deleting a nested type deletes what it holds, as Yjs
// does (worked through a list rather than by recursion).
void DocImpl::delete_item(std::uint32_t first) {
  // Most items hold no nested type: no list then.
  if (!mark_deleted(items[first]) || !holds_type(items[first])) return;
  // The types being deleted, outermost first, each with its items (its
  // sequence, then its entries, as Yjs goes through them) and how far it
  // has got: the order Yjs's recursion takes, without recursion.
  struct Open {
    std::vector<std::uint32_t> children;
    std::size_t next = 0;
  };
  std::vector<Open> open;
  auto enter = [&](const Item& it) {
    const Branch& b = branches[it.opaque->branch];
    // The children are listed before any of them is deleted. For keys, the newest item is enough,
    // since integrate deletes older entries as they are replaced.
    Open o;
    for (std::uint32_t c = b.start; c != kNone; c = items[c].right) o.children.push_back(c);
    for (std::uint32_t c : b.current)
      if (c != kNone) o.children.push_back(c);
    open.push_back(std::move(o));
  };
  enter(items[first]);
  while (!open.empty()) {
    // This reference must not be used after enter, which may grow the vector and move its
    // elements; next is therefore advanced before enter is called.
    Open& o = open.back();
    if (o.next == o.children.size()) {
      open.pop_back();
      continue;
    }
    Item& c = items[o.children[o.next++]];
    if (!c.deleted) {
      mark_deleted(c);
      if (holds_type(c)) enter(c);
    } else if (c.id.clock < before(c.id.client)) {
      // Already deleted: it gets garbage-collected with its parent and may
      // merge then.
      txn->merge_structs.push_back(c.id);
    }
  }
}

// Gives up a deleted item's content; a nested type's own items become
// garbage-collected ranges (as Yjs replaces them).
void DocImpl::gc_item(std::uint32_t first) {
  if (!holds_type(items[first])) {
    give_up_content(items[first]);
    return;
  }
  // The flag tells whether the item's parent is being collected. The first item keeps its id,
  // links and key and loses just its content, while everything below it turns into bare ranges.
  std::vector<std::pair<std::uint32_t, bool>> todo{{first, false}};
  while (!todo.empty()) {
    auto [i, parent_gone] = todo.back();
    todo.pop_back();
    Item& it = items[i];
    if (holds_type(it)) {
      Branch& b = branches[it.opaque->branch];
      for (std::uint32_t c = b.start; c != kNone; c = items[c].right) todo.emplace_back(c, true);
      // Starting from the newest item and going left also reaches the older, replaced entries of
      // the key, which current does not list.
      for (std::uint32_t c : b.current)
        for (; c != kNone; c = items[c].left) todo.emplace_back(c, true);
      // The items below lose their parent and key, so the branch must no longer lead to them.
      b.start = kNone;
      b.current.assign(b.current.size(), kNone);
    }
    give_up_content(it);
    if (parent_gone) {
      it.gc = true;
      if (it.has_redone) redone.erase(i);
      it.has_origin = it.has_right_origin = it.has_redone = false;
      it.parent = it.key = kNone;
    }
  }
}

namespace {
bool same_id(bool ha, const Id& a, bool hb, const Id& b) { return ha == hb && (!ha || a == b); }
}  // namespace

// Places item `i` (its left, right, parent and key set) among the items of
// its key, or in its branch's sequence, by the rules of Yjs; a map entry
// that ends up last becomes the key's value.
void DocImpl::integrate(std::uint32_t i) {
  Item* it = &items[i];
  Branch& m = branches[it->parent];
  const bool keyed = it->key != kNone;
  auto first_of_key = [&]() {
    // A branch stores just the newest item of a key, so the first one is found by walking left; a
    // sequence stores its first element directly.
    std::uint32_t o = keyed ? m.current[it->key] : m.start;
    if (keyed)
      while (o != kNone && items[o].left != kNone) o = items[o].left;
    return o;
  };
  // The scan is needed when the item does not fit exactly between its left and right as they now
  // stand, which means other items may have been put there. With no left it also runs for a new
  // key, where it finds nothing to visit.
  if ((it->left == kNone && (it->right == kNone || items[it->right].left != kNone)) ||
      (it->left != kNone && items[it->left].right != it->right)) {
    std::uint32_t left = it->left;
    std::uint32_t o = left != kNone ? items[left].right : first_of_key();
    // The sets of Yjs's loop, as marks: an item is in "before origin" when
    // its mark is this round's, in "conflicting" when its second mark is.
    std::uint32_t round = 0, conflict = 0;
    if (o != kNone && o != it->right) {
      if (marks.size() < items.size()) marks.resize(items.size());
      // Raising the round empties both sets without touching the marks. Round 0 is what unvisited
      // items hold, so on reaching it all marks are reset and counting restarts at 1.
      if (++mark_round == 0 || mark_conflict > 0xfffffff0u) {
        marks.assign(marks.size(), Mark{});
        mark_round = 1;
        mark_conflict = 0;
      }
      round = mark_round;
      conflict = ++mark_conflict;
    }
    while (o != kNone && o != it->right) {
      Item& oi = items[o];
      marks[o] = Mark{round, conflict};
      if (same_id(it->has_origin, it->origin, oi.has_origin, oi.origin)) {
        // Among items with the same origin the lower client goes to the left. If clients 5 and 9
        // both set a new key, 9's item ends up last whichever arrives first: it either goes behind
        // 5's and deletes it, or 5's item is put before it and deleted further down.
        if (oi.id.client < it->id.client) {
          left = o;
          conflict = ++mark_conflict;
        } else if (same_id(it->has_right_origin, it->right_origin, oi.has_right_origin, oi.right_origin)) {
          break;
        }
      } else if (std::uint32_t oo = oi.has_origin ? find(oi.origin) : kNone; oo != kNone && marks[oo].round == round) {
        // The other item's origin was passed in this scan. If that origin still counts as
        // conflicting, the scan goes on without moving left; otherwise the new item belongs behind
        // this one, and the conflict set starts afresh.
        if (marks[oo].conflict != conflict) {
          left = o;
          conflict = ++mark_conflict;
        }
      } else {
        break;
      }
      o = items[o].right;
    }
    it->left = left;
  }
  if (it->left != kNone) {
    // The right neighbour is taken from the list as it is now, not from what the item came with,
    // since the scan may have moved left.
    it->right = items[it->left].right;
    items[it->left].right = i;
  } else {
    it->right = first_of_key();
    if (!keyed) m.start = i;
  }
  if (it->right != kNone) {
    items[it->right].left = i;
  } else if (keyed) {
    m.current[it->key] = i;
    // A key shows one value, so the entry that was last until now is deleted.
    if (it->left != kNone) delete_item(it->left);
  }
  add_struct(i);
  it = &items[i];
  if (it->content == ContentKind::Type && it->opaque) {
    // Until this point the type has no branch, so holds_type answers false for it. Growing the
    // deque at its end leaves references to existing branches valid.
    it->opaque->branch = static_cast<std::uint32_t>(branches.size());
    branches.emplace_back();
    branches.back().item = i;
  }
  if (it->content == ContentKind::Deleted && !it->deleted) {
    txn->delete_set.add(it->id.client, it->id.clock, it->length);
    it->deleted = true;
  }
  std::uint32_t parent = it->parent;
  if (is_root(parent)) changed(parent, it->key);
  else changed_type(parent);
  std::uint32_t holder = branches[parent].item;
  // An item that arrives under a deleted type, or behind a newer entry of its key, is deleted at
  // once. It still has to be stored first, since later structs may refer to it.
  if ((holder != kNone && items[holder].deleted) || (keyed && it->right != kNone)) delete_item(i);
}

void DocImpl::map_set(std::uint32_t root_index_, std::string_view key, Value value) {
  std::uint32_t k = branches[root_index_].intern(key);
  // The newest item is taken as left and right stays empty, so integrate appends without a
  // conflict scan. The new item becomes the value and the old one is deleted.
  std::uint32_t left = branches[root_index_].current[k];
  std::uint32_t i = alloc();
  Item& it = items[i];
  it.id = Id{client_id, state(client_id)};
  it.length = 1;
  it.left = left;
  if (left != kNone) {
    it.has_origin = true;
    it.origin = items[left].last_id();
  }
  it.parent = root_index_;
  it.key = k;
  it.content = value.is_bytes() ? ContentKind::Binary : ContentKind::Any;
  it.values.push_back(std::move(value));
  integrate(i);
}

void DocImpl::iterate_deleted(const DeleteSet& ds, const std::function<void(std::uint32_t)>& f) {
  for (const auto& [id, dels] : ds.clients) {
    ClientStructs* c = find_client(id);
    if (c == nullptr || c->structs.empty()) continue;
    for (const auto& del : dels) {
      // The ranges are taken to be in ascending clock order, so none after this one can lie within
      // the known structs either.
      if (del.clock >= c->state) break;
      if (del.len == 0) continue;
      std::uint64_t end = del.clock + del.len;
      std::size_t index = find_index_clean_start(*c, del.clock);
      do {
        std::uint32_t s = c->structs[index++].item;
        // Cuts off what lies beyond the range, so f gets just the deleted part. With one struct
        // for clocks 0 to 9 and a range of 4 from clock 3, the first cut leaves 3 to 9, this one
        // cuts at 7, and f sees 3 to 6. Garbage-collected ranges are passed on uncut.
        if (end < items[s].id.clock + items[s].length) find_index_clean_start(*c, end);
        f(s);
      } while (index < c->structs.size() && c->structs[index].clock < end);
    }
  }
}

// ---------------------------------------------------------------- transactions

void DocImpl::changed(std::uint32_t root, std::uint32_t key) {
  Branch& b = branches[root];
  if (b.changed_in != serial) {
    b.changed_in = serial;
    txn->changed_roots.push_back(root);
  }
  if (key == kNone) return;
  // Keys may have been interned since the last change; new ones start with 0, which is no
  // transaction's serial.
  if (b.marked.size() <= key) b.marked.resize(b.current.size(), 0);
  if (b.marked[key] == serial) return;
  b.marked[key] = serial;
  txn->changed_keys.emplace_back(root, key);
}

void DocImpl::changed_type(std::uint32_t branch) {
  Branch& b = branches[branch];
  // Only for nested types: a root has no holder item to index.
  const Item& holder = items[b.item];
  // A type made or deleted in this transaction counts as no change of it, as in Yjs.
  if (b.changed_in == serial || holder.deleted || holder.id.clock >= before(holder.id.client)) return;
  b.changed_in = serial;
  txn->changed_types.push_back(branch);
}

void DocImpl::begin(std::optional<std::string> origin, const void* undo_owner) {
  // A new serial makes all marks of earlier transactions stale at once, so nothing needs clearing
  // between transactions.
  if (++serial == 0) {
    // Wrapped around: forget the old marks.
    for (auto& b : branches) {
      b.marked.assign(b.marked.size(), 0);
      b.changed_in = 0;
    }
    for (auto& c : clients) c.added_in = 0;
    serial = 1;
  }
  txn = &txn_state;
  txn->origin = std::move(origin);
  txn->undo_owner = undo_owner;
}

bool DocImpl::try_merge_with_lefts(ClientStructs& c, std::size_t pos, std::size_t& merged) {
  auto& structs = c.structs;
  std::size_t i = pos;
  for (; i > 0; --i) {
    std::uint32_t ri = structs[i].item, li = structs[i - 1].item;
    Item& l = items[li];
    Item& r = items[ri];
    if (l.deleted != r.deleted || l.gc != r.gc) break;
    // Garbage-collected ranges have no links or content, and neighbours in the list follow on in
    // clock, so adding the lengths is enough.
    if (l.gc) {
      l.length += r.length;
      continue;
    }
    // Both must be adjacent in the chain as well as in clock, as split leaves them. Re-created
    // items stay apart because redone maps each to its own replacement. Binary content and nested
    // types do not merge.
    if (!(r.has_origin && r.origin == l.last_id() && l.right == ri &&
          same_id(l.has_right_origin, l.right_origin, r.has_right_origin, r.right_origin) &&
          l.id.client == r.id.client && l.id.clock + l.length == r.id.clock && !l.has_redone && !r.has_redone &&
          l.content == r.content &&
          (l.content == ContentKind::Any || l.content == ContentKind::Deleted || l.content == ContentKind::String ||
           l.content == ContentKind::Json)))
      break;
    if (r.keep) l.keep = true;
    l.right = r.right;
    if (l.right != kNone) items[l.right].left = li;
    l.length += r.length;
    if (l.content == ContentKind::Any) {
      l.values.append(std::move(r.values));
    } else if (l.content == ContentKind::String) {
      l.opaque->text += r.opaque->text;
    } else if (l.content == ContentKind::Json) {
      for (auto& j : r.opaque->json) l.opaque->json.push_back(std::move(j));
      l.values.append(std::move(r.values));
    }
    // The right item is about to be released, so a key that had it as newest item must point to
    // the left one.
    if (r.key != kNone && r.parent != kNone && branches[r.parent].current[r.key] == ri)
      branches[r.parent].current[r.key] = li;
  }
  merged = pos - i;
  if (merged > 0) {
    // The joined entries are removed in one go. If pos is 4 and the entries 4 and 3 were folded
    // into 2, merged is 2 and first is 3, so entries 3 and 4 go and their item slots become free.
    std::size_t first = pos + 1 - merged;
    for (std::size_t k = first; k < first + merged; ++k) release(structs[k].item);
    structs.erase(first, first + merged);
  }
  return merged > 0;
}

std::optional<Bytes> DocImpl::commit(bool want_update) {
  TxnState& t = *txn;
  t.delete_set.sort_and_merge();
  // The hooks run before any content is given up, so they can still read deleted items, and those
  // with keep set by then retain their content below.
  for (UndoHook* hook : undo_hooks) hook->after_transaction(t);

  // Deleted values give up their content.
  auto& deleted_in = commit_scratch.deleted_in;
  deleted_in.reserve(t.delete_set.clients.size());
  for (const auto& [id, dels] : t.delete_set.clients) {
    ClientStructs& c = structs_of(id);
    // Parallel to the delete set's clients, so the merge pass can use the same index. The pointers
    // hold because no client is added during a commit.
    deleted_in.push_back(&c);
    auto& structs = c.structs;
    for (auto di = dels.end(); di != dels.begin();) {
      --di;
      std::uint64_t end = di->clock + di->len;
      for (std::size_t si = find_index(c, di->clock); si < structs.size() && structs[si].clock < end; ++si) {
        Item& s = items[structs[si].item];
        if (!s.gc && s.deleted && !s.keep) gc_item(structs[si].item);
      }
    }
  }
  // Merge deleted neighbours, right to left.
  for (std::size_t k = 0; k < deleted_in.size(); ++k) {
    const DeleteRanges& dels = t.delete_set.clients[k].second;
    ClientStructs& c = *deleted_in[k];
    for (auto di = dels.end(); di != dels.begin();) {
      --di;
      // Starts one struct past the range, so that a deleted struct right behind it can join too,
      // unless the list ends there.
      std::int64_t most_right = std::min<std::int64_t>(
          static_cast<std::int64_t>(c.structs.size()) - 1,
          1 + static_cast<std::int64_t>(find_index(c, di->clock + di->len - 1)));
      for (std::int64_t si = most_right; si > 0 && c.structs[static_cast<std::size_t>(si)].clock >= di->clock;) {
        std::size_t merged = 0;
        try_merge_with_lefts(c, static_cast<std::size_t>(si), merged);
        // Skips the folded entries and the one that took them in, as that one has just failed to
        // merge further left. From 6 with 2 merged, the next attempt is at 3.
        si -= 1 + static_cast<std::int64_t>(merged);
      }
    }
  }
  // Merge the structs this transaction added, and note where each client
  // starts in the update (by descending client, as it is written).
  auto& from = commit_scratch.from;
  for (std::uint32_t pos : t.added) {
    ClientStructs& c = clients[pos];
    if (c.state == c.before) continue;
    // The start is noted as a clock, not an index, because the merging that follows shifts the
    // indexes.
    from.push_back(StructsFrom{c.client, pos, c.before});
    // Begins with the first new struct, which may thus join an older one on its left; entry 0 has
    // no left neighbour.
    std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(find_index(c, c.before)), 1);
    for (std::int64_t i = static_cast<std::int64_t>(c.structs.size()) - 1; i >= first;) {
      std::size_t merged = 0;
      try_merge_with_lefts(c, static_cast<std::size_t>(i), merged);
      i -= 1 + static_cast<std::int64_t>(merged);
    }
  }
  // Merge the pieces of split items back where possible.
  for (auto m = t.merge_structs.rbegin(); m != t.merge_structs.rend(); ++m) {
    ClientStructs& c = structs_of(m->client);
    std::size_t pos = find_index(c, m->clock);
    std::size_t merged = 0;
    if (pos + 1 < c.structs.size()) {
      try_merge_with_lefts(c, pos + 1, merged);
      // More than one merge means the struct at pos was itself folded into its left neighbour, so
      // the attempt below has nothing left to do.
      if (merged > 1) continue;
    }
    if (pos > 0) try_merge_with_lefts(c, pos, merged);
  }
  // Another peer uses our client id: take a new one.
  if (!t.local) {
    const ClientStructs* own = find_client(client_id);
    if (own != nullptr && own->added_in == serial && own->before != own->state) client_id = random_client_id();
  }
  std::optional<Bytes> update;
  if (!from.empty() || !t.delete_set.empty()) {
    ++commits;
    if (want_update) {
      // write_structs expects descending clients, while the list is in the order the transaction
      // first touched them.
      sort_descending(from);
      Encoder e;
      write_structs(e, from);
      write_delete_set(e, t.delete_set);
      update = e.take();
    }
  } else {
    t.changed_keys.clear();
  }
  empty_out(deleted_in);
  empty_out(from);
  return update;
}

}  // namespace tolvarine::crdt::detail
