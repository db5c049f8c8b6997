// Struct store, integration of items (the YATA rules of Yjs restricted to
// map entries), deletion, garbage collection and struct merging.

#include "store.hpp"

#include <random>

#include "lib0.hpp"

namespace tolvarine::crdt::detail {

ClientId random_client_id() {
  static thread_local std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<std::uint32_t>{}(rng);
}

// ---------------------------------------------------------------- delete sets

void DeleteSet::sort_and_merge() {
  for (auto& [client, dels] : clients) {
    std::sort(dels.begin(), dels.end(), [](const DeleteRange& a, const DeleteRange& b) { return a.clock < b.clock; });
    std::size_t j = 1;
    for (std::size_t i = 1; i < dels.size(); ++i) {
      DeleteRange& left = dels[j - 1];
      const DeleteRange right = dels[i];
      if (left.clock + left.len >= right.clock) {
        left.len = std::max(left.len, right.clock + right.len - left.clock);
      } else {
        dels[j++] = right;
      }
    }
    if (!dels.empty()) dels.resize(j);
  }
}

bool DeleteSet::contains(const Id& id) const {
  auto it = std::find_if(clients.begin(), clients.end(), [&](const auto& e) { return e.first == id.client; });
  if (it == clients.end()) return false;
  const auto& dels = it->second;
  auto pos = std::upper_bound(dels.begin(), dels.end(), id.clock,
                              [](std::uint64_t clock, const DeleteRange& r) { return clock < r.clock; });
  if (pos == dels.begin()) return false;
  --pos;
  return id.clock < pos->clock + pos->len;
}

DeleteSet DeleteSet::merge(const DeleteSet& a, const DeleteSet& b) {
  DeleteSet out = a;
  for (const auto& [client, dels] : b.clients) {
    auto& target = out.of(client);
    target.insert(target.end(), dels.begin(), dels.end());
  }
  out.sort_and_merge();
  return out;
}

// ---------------------------------------------------------------- root maps

std::uint32_t DocImpl::root(std::string_view name) {
  bool added;
  std::uint32_t r = root_names.intern(name, added);
  if (added) {
    roots.emplace_back();
    roots.back().name = std::string(name);
  }
  return r;
}

// ---------------------------------------------------------------- store

std::uint32_t DocImpl::alloc() {
  if (!free_items.empty()) {
    auto i = free_items.back();
    free_items.pop_back();
    items[i] = Item{};
    return i;
  }
  items.emplace_back();
  return static_cast<std::uint32_t>(items.size() - 1);
}

void DocImpl::release(std::uint32_t i) {
  items[i].values = {};
  free_items.push_back(i);
}

std::uint64_t DocImpl::state(std::uint64_t client) const {
  auto it = clients.find(client);
  if (it == clients.end() || it->second.empty()) return 0;
  const Item& last = items[it->second.back()];
  return last.id.clock + last.length;
}

StateVector DocImpl::state_vector() const {
  StateVector sv;
  for (const auto& [client, structs] : clients) {
    if (!structs.empty()) sv.set(client, state(client));
  }
  return sv;
}

std::vector<std::uint32_t>* DocImpl::structs_of(std::uint64_t client) {
  auto it = clients.find(client);
  return it == clients.end() ? nullptr : &it->second;
}

std::size_t DocImpl::find_index(const std::vector<std::uint32_t>& structs, std::uint64_t clock) const {
  std::size_t lo = 0, hi = structs.size();
  while (lo + 1 < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (items[structs[mid]].id.clock <= clock) lo = mid;
    else hi = mid;
  }
  return lo;
}

std::uint32_t DocImpl::find(const Id& id) {
  auto& structs = clients[id.client];
  return structs[find_index(structs, id.clock)];
}

std::size_t DocImpl::find_index_clean_start(std::vector<std::uint32_t>& structs, std::uint64_t clock) {
  std::size_t index = find_index(structs, clock);
  const Item& s = items[structs[index]];
  if (s.id.clock < clock && !s.gc) {
    std::uint32_t right = split(structs[index], clock - s.id.clock);
    structs.insert(structs.begin() + static_cast<std::ptrdiff_t>(index) + 1, right);
    return index + 1;
  }
  return index;
}

std::uint32_t DocImpl::item_clean_start(const Id& id) {
  auto& structs = clients[id.client];
  return structs[find_index_clean_start(structs, id.clock)];
}

std::uint32_t DocImpl::item_clean_end(const Id& id) {
  auto& structs = clients[id.client];
  std::size_t index = find_index(structs, id.clock);
  std::uint32_t si = structs[index];
  const Item& s = items[si];
  if (id.clock != s.id.clock + s.length - 1 && !s.gc) {
    std::uint32_t right = split(si, id.clock - s.id.clock + 1);
    structs.insert(structs.begin() + static_cast<std::ptrdiff_t>(index) + 1, right);
  }
  return si;
}

std::uint32_t DocImpl::split(std::uint32_t li, std::uint64_t diff) {
  std::uint32_t ri = alloc();
  Item& l = items[li];
  Item& r = items[ri];
  r.id = Id{l.id.client, l.id.clock + diff};
  r.length = l.length - diff;
  r.left = li;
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
  }
  r.deleted = l.deleted;
  r.keep = l.keep;
  if (l.has_redone) {
    r.has_redone = true;
    r.redone = Id{l.redone.client, l.redone.clock + diff};
  }
  l.right = ri;
  if (r.right != kNone) items[r.right].left = ri;
  txn->merge_structs.push_back(r.id);
  if (r.key != kNone && r.right == kNone) roots[r.parent].current[r.key] = ri;
  l.length = diff;
  return ri;
}

void DocImpl::add_struct(std::uint32_t i) {
  const Item& s = items[i];
  auto [slot, fresh] = clients.try_emplace(s.id.client);
  if (fresh) client_order.push_back(s.id.client);
  auto& structs = slot->second;
  std::uint64_t st = 0;
  if (!structs.empty()) {
    const Item& last = items[structs.back()];
    st = last.id.clock + last.length;
  }
  txn->before_state.try_emplace(s.id.client, st);
  structs.push_back(i);
}

void DocImpl::delete_item(std::uint32_t i) {
  Item& it = items[i];
  if (it.deleted) return;
  it.deleted = true;
  txn->delete_set.add(it.id.client, it.id.clock, it.length);
  if (it.parent != kNone) txn->changed(it.parent);
}

namespace {
bool same_id(bool ha, const Id& a, bool hb, const Id& b) { return ha == hb && (!ha || a == b); }
template <class V>
bool has(const V& v, std::uint32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

// Places item `i` (its left, right, parent and key set) among the items of
// its key and makes it the key's value when it ends up last.
void DocImpl::integrate(std::uint32_t i, std::uint64_t) {
  Item* it = &items[i];
  RootMap& m = roots[it->parent];
  if ((it->left == kNone && (it->right == kNone || items[it->right].left != kNone)) ||
      (it->left != kNone && items[it->left].right != it->right)) {
    std::uint32_t left = it->left;
    std::uint32_t o;
    if (left != kNone) {
      o = items[left].right;
    } else {
      o = m.current[it->key];
      while (o != kNone && items[o].left != kNone) o = items[o].left;
    }
    std::vector<std::uint32_t> conflicting, before_origin;
    while (o != kNone && o != it->right) {
      before_origin.push_back(o);
      conflicting.push_back(o);
      const Item& oi = items[o];
      if (same_id(it->has_origin, it->origin, oi.has_origin, oi.origin)) {
        if (oi.id.client < it->id.client) {
          left = o;
          conflicting.clear();
        } else if (same_id(it->has_right_origin, it->right_origin, oi.has_right_origin, oi.right_origin)) {
          break;
        }
      } else if (oi.has_origin && has(before_origin, find(oi.origin))) {
        if (!has(conflicting, find(oi.origin))) {
          left = o;
          conflicting.clear();
        }
      } else {
        break;
      }
      o = items[o].right;
    }
    it->left = left;
  }
  if (it->left != kNone) {
    it->right = items[it->left].right;
    items[it->left].right = i;
  } else {
    std::uint32_t r = m.current[it->key];
    while (r != kNone && items[r].left != kNone) r = items[r].left;
    it->right = r;
  }
  if (it->right != kNone) {
    items[it->right].left = i;
  } else {
    m.current[it->key] = i;
    if (it->left != kNone) delete_item(it->left);
  }
  add_struct(i);
  it = &items[i];
  if (it->content == ContentKind::Deleted && !it->deleted) {
    txn->delete_set.add(it->id.client, it->id.clock, it->length);
    it->deleted = true;
  }
  txn->changed(it->parent);
  if (it->right != kNone) delete_item(i);
}

void DocImpl::map_set(std::uint32_t root_index_, std::string_view key, Value value) {
  std::uint32_t k = roots[root_index_].intern(key);
  std::uint32_t left = roots[root_index_].current[k];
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
  integrate(i, 0);
}

void DocImpl::iterate_deleted(const DeleteSet& ds, const std::function<void(std::uint32_t)>& f) {
  for (const auto& [client, dels] : ds.clients) {
    auto* structs = structs_of(client);
    if (structs == nullptr || structs->empty()) continue;
    std::uint64_t st = state(client);
    for (const auto& del : dels) {
      if (del.clock >= st) break;
      if (del.len == 0) continue;
      std::uint64_t end = del.clock + del.len;
      std::size_t index = find_index_clean_start(*structs, del.clock);
      do {
        std::uint32_t s = (*structs)[index++];
        if (end < items[s].id.clock + items[s].length) find_index_clean_start(*structs, end);
        f(s);
      } while (index < structs->size() && items[(*structs)[index]].id.clock < end);
    }
  }
}

// ---------------------------------------------------------------- transactions

void DocImpl::begin(std::optional<std::string> origin, const void* undo_owner) {
  txn.emplace();
  txn->origin = std::move(origin);
  txn->undo_owner = undo_owner;
}

bool DocImpl::try_merge_with_lefts(std::vector<std::uint32_t>& structs, std::size_t pos, std::size_t& merged) {
  std::size_t i = pos;
  for (; i > 0; --i) {
    std::uint32_t ri = structs[i], li = structs[i - 1];
    Item& l = items[li];
    Item& r = items[ri];
    if (l.deleted != r.deleted || l.gc != r.gc) break;
    if (l.gc) {
      l.length += r.length;
      continue;
    }
    if (!(r.has_origin && r.origin == l.last_id() && l.right == ri &&
          same_id(l.has_right_origin, l.right_origin, r.has_right_origin, r.right_origin) &&
          l.id.client == r.id.client && l.id.clock + l.length == r.id.clock && !l.has_redone && !r.has_redone &&
          l.content == r.content && l.content != ContentKind::Binary))
      break;
    if (r.keep) l.keep = true;
    l.right = r.right;
    if (l.right != kNone) items[l.right].left = li;
    l.length += r.length;
    if (l.content == ContentKind::Any) {
      l.values.append(std::move(r.values));
    }
    if (r.key != kNone && roots[r.parent].current[r.key] == ri) roots[r.parent].current[r.key] = li;
  }
  merged = pos - i;
  if (merged > 0) {
    auto first = structs.begin() + static_cast<std::ptrdiff_t>(pos + 1 - merged);
    for (auto it = first; it != first + static_cast<std::ptrdiff_t>(merged); ++it) release(*it);
    structs.erase(first, first + static_cast<std::ptrdiff_t>(merged));
  }
  return merged > 0;
}

std::optional<Bytes> DocImpl::commit() {
  TxnState& t = *txn;
  t.delete_set.sort_and_merge();
  for (UndoHook* hook : undo_hooks) hook->after_transaction(t);

  // Deleted values give up their content.
  for (const auto& [client, dels] : t.delete_set.clients) {
    auto& structs = clients[client];
    for (auto di = dels.rbegin(); di != dels.rend(); ++di) {
      std::uint64_t end = di->clock + di->len;
      for (std::size_t si = find_index(structs, di->clock); si < structs.size() && items[structs[si]].id.clock < end;
           ++si) {
        Item& s = items[structs[si]];
        if (!s.gc && s.deleted && !s.keep) {
          s.content = ContentKind::Deleted;
          s.values = {};
        }
      }
    }
  }
  // Merge deleted neighbours, right to left.
  for (const auto& [client, dels] : t.delete_set.clients) {
    auto& structs = clients[client];
    for (auto di = dels.rbegin(); di != dels.rend(); ++di) {
      std::int64_t most_right = std::min<std::int64_t>(
          static_cast<std::int64_t>(structs.size()) - 1,
          1 + static_cast<std::int64_t>(find_index(structs, di->clock + di->len - 1)));
      for (std::int64_t si = most_right;
           si > 0 && items[structs[static_cast<std::size_t>(si)]].id.clock >= di->clock;) {
        std::size_t merged = 0;
        try_merge_with_lefts(structs, static_cast<std::size_t>(si), merged);
        si -= 1 + static_cast<std::int64_t>(merged);
      }
    }
  }
  // Merge the structs this transaction added.
  bool changed_state = false;
  for (const auto& [client, before] : t.before_state) {
    auto& structs = clients[client];
    if (state(client) == before) continue;
    changed_state = true;
    std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(find_index(structs, before)), 1);
    for (std::int64_t i = static_cast<std::int64_t>(structs.size()) - 1; i >= first;) {
      std::size_t merged = 0;
      try_merge_with_lefts(structs, static_cast<std::size_t>(i), merged);
      i -= 1 + static_cast<std::int64_t>(merged);
    }
  }
  // Merge the pieces of split items back where possible.
  for (auto m = t.merge_structs.rbegin(); m != t.merge_structs.rend(); ++m) {
    auto& structs = clients[m->client];
    std::size_t pos = find_index(structs, m->clock);
    std::size_t merged = 0;
    if (pos + 1 < structs.size()) {
      try_merge_with_lefts(structs, pos + 1, merged);
      if (merged > 1) continue;
    }
    if (pos > 0) try_merge_with_lefts(structs, pos, merged);
  }
  // Another peer uses our client id: take a new one.
  if (!t.local) {
    auto own = t.before_state.find(client_id);
    if (own != t.before_state.end() && own->second != state(client_id)) client_id = random_client_id();
  }
  std::optional<Bytes> update;
  if (!observers.empty() && (changed_state || !t.delete_set.empty())) {
    Encoder e;
    write_structs(e, t.before_state);
    write_delete_set(e, t.delete_set);
    update = e.take();
  }
  txn.reset();
  return update;
}

}  // namespace tolvarine::crdt::detail
