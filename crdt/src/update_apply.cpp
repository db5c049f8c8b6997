// Applying updates: integrating their structs in the order Yjs does,
// keeping what waits for structs not received yet, and applying their
// delete sets.

#include <algorithm>

#include "json_text.hpp"
#include "store.hpp"

namespace tolvarine::crdt::detail {

namespace {

void slice(StructRef& r, std::uint64_t diff) {
  slice_ref(r, diff);
  // Merged into a document's pending structs, the slice is read again
  // later: with an origin, it has no parent of its own then.
  r.has_parent_name = r.has_parent_id = r.has_parent_sub = false;
  r.names.clear();
  r.name_length = 0;
}

// The pending structs of a document merged with newer ones, as Yjs merges
// the two updates that hold them.
ParsedUpdate merge_pending(ParsedUpdate older, ParsedUpdate newer) {
  // Each as an update lists them: highest client first.
  auto flatten = [](ParsedUpdate& u) {
    std::vector<StructRef> refs;
    refs.reserve(u.refs.size());
    for (auto b = u.blocks.rbegin(); b != u.blocks.rend(); ++b)
      for (std::size_t i = b->begin; i < b->end; ++i) refs.push_back(std::move(u.refs[i]));
    return refs;
  };
  std::vector<std::vector<StructRef>> lists;
  lists.push_back(flatten(older));
  lists.push_back(flatten(newer));
  ParsedUpdate out;
  merge_struct_lists(std::move(lists), slice, [&](StructRef&& r) {
    if (out.blocks.empty() || out.blocks.back().client != r.id.client)
      out.blocks.push_back(RefBlock{r.id.client, out.refs.size(), out.refs.size()});
    out.refs.push_back(std::move(r));
    ++out.blocks.back().end;
  });
  std::reverse(out.blocks.begin(), out.blocks.end());
  return out;
}

// Missing clocks of two lists by ascending client, the lower of two for one
// client.
void merge_missing(std::vector<std::pair<std::uint64_t, std::uint64_t>>& into,
                   const std::vector<std::pair<std::uint64_t, std::uint64_t>>& more) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
  out.reserve(into.size() + more.size());
  std::size_t i = 0, j = 0;
  while (i < into.size() || j < more.size()) {
    if (j == more.size() || (i < into.size() && into[i].first < more[j].first)) {
      out.push_back(into[i++]);
    } else if (i == into.size() || more[j].first < into[i].first) {
      out.push_back(more[j++]);
    } else {
      out.emplace_back(into[i].first, std::min(into[i].second, more[j].second));
      ++i;
      ++j;
    }
  }
  into = std::move(out);
}

}  // namespace

std::optional<std::uint64_t> DocImpl::missing_of(const StructRef& r) {
  if (r.has_origin && r.origin.client != r.id.client && r.origin.clock >= state(r.origin.client))
    return r.origin.client;
  if (r.has_right_origin && r.right_origin.client != r.id.client &&
      r.right_origin.clock >= state(r.right_origin.client))
    return r.right_origin.client;
  if (r.has_parent_id && r.parent_id.client != r.id.client && r.parent_id.clock >= state(r.parent_id.client))
    return r.parent_id.client;
  return std::nullopt;
}

void DocImpl::integrate_ref(StructRef& r, std::uint64_t offset) {
  if (r.kind == StructRef::Kind::Gc) {
    std::uint32_t g = alloc();
    Item& it = items[g];
    it.id = Id{r.id.client, r.id.clock + offset};
    it.length = r.length - offset;
    it.gc = true;
    it.deleted = true;
    add_struct(g);
    return;
  }
  std::uint32_t left = kNone, right = kNone;
  Id origin = r.origin, right_origin = r.right_origin;
  if (r.has_origin) {
    left = item_clean_end(r.origin);
    origin = items[left].last_id();
  }
  if (r.has_right_origin) {
    right = item_clean_start(r.right_origin);
    right_origin = items[right].id;
  }
  std::uint32_t parent = kNone, key = kNone;
  if ((left != kNone && items[left].gc) || (right != kNone && items[right].gc)) {
    parent = kNone;
  } else if (r.has_parent_name || r.has_parent_id) {
    if (r.has_parent_name) {
      parent = root(r.parent_name());
    } else {
      const Item& holder = items[find(r.parent_id)];
      if (!holder.gc && holder.content == ContentKind::Type && holder.opaque) parent = holder.opaque->branch;
    }
    if (parent != kNone && r.has_parent_sub) key = branches[parent].intern(r.parent_sub());
  } else if (left != kNone) {
    parent = items[left].parent;
    key = items[left].key;
  } else if (right != kNone) {
    parent = items[right].parent;
    key = items[right].key;
  }
  Id id = r.id;
  std::uint64_t length = r.length;
  bool has_origin = r.has_origin;
  if (offset > 0) {
    id.clock += offset;
    left = item_clean_end(Id{id.client, id.clock - 1});
    origin = items[left].last_id();
    has_origin = true;
    drop_content_front(r, offset);
    length -= offset;
  }
  std::uint32_t i = alloc();
  Item& it = items[i];
  it.id = id;
  it.length = length;
  if (parent == kNone) {
    it.gc = true;
    it.deleted = true;
    add_struct(i);
    return;
  }
  it.has_origin = has_origin;
  it.origin = origin;
  it.has_right_origin = r.has_right_origin;
  it.right_origin = right_origin;
  it.left = left;
  it.right = right;
  it.parent = parent;
  it.key = key;
  it.content = r.content;
  it.values = std::move(r.values);
  if (r.opaque) it.opaque = std::make_unique<Opaque>(*r.opaque);
  // A peer's legacy JSON under a key is that key's value.
  if (r.content == ContentKind::Json && key != kNone)
    for (const std::string& text : it.opaque->json) it.values.push_back(json_value(text));
  integrate(i);
}

// Integrates what can be integrated, in the order Yjs uses (highest client
// first, jumping to the client a struct depends on), and leaves the rest.
void DocImpl::integrate_structs(ParsedUpdate& update, Pending& rest) {
  struct Queue {
    std::uint64_t client;
    StructRef* refs;
    std::size_t n;
    std::size_t i = 0;
    bool gone = false;  // waits from `i` on
  };
  // One queue per client, by ascending client.
  std::vector<Queue> queues;
  queues.reserve(update.blocks.size());
  for (const RefBlock& b : update.blocks)
    queues.push_back(Queue{b.client, update.refs.data() + b.begin, b.end - b.begin});
  ClientIndex by_client;
  by_client.reserve(queues.size());
  // Room for the clients the update may add to the store.
  client_index.reserve(clients.size() + queues.size());
  if (clients.size() + queues.size() > clients.capacity())
    clients.reserve(std::max(clients.size() + queues.size(), clients.capacity() * 2));
  for (std::size_t i = 0; i < queues.size(); ++i) {
    bool added;
    by_client.find_or_add(queues[i].client, i, added);
  }
  auto find_queue = [&](std::uint64_t client) -> Queue* {
    auto q = by_client.find(client);
    return q ? &queues[*q] : nullptr;
  };
  std::vector<std::uint64_t> ids;  // ascending: the next target is the last
  ids.reserve(queues.size());
  for (const Queue& q : queues) ids.push_back(q.client);
  if (ids.empty()) return;
  auto size = [](const Queue& q) { return q.gone ? std::size_t{0} : q.n; };
  auto next_target = [&]() -> Queue* {
    while (!ids.empty()) {
      Queue& q = *find_queue(ids.back());
      if (q.i < size(q)) return &q;
      ids.pop_back();
    }
    return nullptr;
  };
  auto update_missing = [&](std::uint64_t client, std::uint64_t clock) { rest.missing.emplace_back(client, clock); };
  Queue* cur = next_target();
  if (cur == nullptr) return;
  std::vector<StructRef*> stack;
  StructRef* head = &cur->refs[cur->i++];
  // The clients of the structs on the stack wait from those structs on
  // (each the last taken from its queue); their queues count as empty now.
  auto add_stack_to_rest = [&]() {
    for (StructRef* s : stack) {
      Queue* q = find_queue(s->id.client);
      // Otherwise the client's queue waits already, from `s` on (a client
      // is on the stack twice only in cyclic, invalid input).
      if (q != nullptr && !q->gone) {
        --q->i;
        q->gone = true;
      }
    }
    stack.clear();
  };
  while (true) {
    if (head->kind != StructRef::Kind::Skip) {
      std::uint64_t local = state(head->id.client);
      if (local < head->id.clock) {
        stack.push_back(head);
        update_missing(head->id.client, head->id.clock - 1);
        add_stack_to_rest();
      } else if (auto missing = missing_of(*head)) {
        stack.push_back(head);
        Queue* q = find_queue(*missing);
        if (q == nullptr || q->i >= size(*q)) {
          update_missing(*missing, state(*missing));
          add_stack_to_rest();
        } else {
          head = &q->refs[q->i++];
          continue;
        }
      } else {
        std::uint64_t offset = local - head->id.clock;
        if (offset < head->length) {
          integrate_ref(*head, offset);
        } else if (head->kind == StructRef::Kind::Item) {
          // Already known. Yjs still looks its neighbours up, splitting the
          // items they fall into; the pieces merge again unless an undo
          // re-created them.
          if (head->has_origin) item_clean_end(head->origin);
          if (head->has_right_origin) item_clean_start(head->right_origin);
        }
      }
    }
    if (!stack.empty()) {
      head = stack.back();
      stack.pop_back();
    } else if (cur != nullptr && cur->i < size(*cur)) {
      head = &cur->refs[cur->i++];
    } else {
      cur = next_target();
      if (cur == nullptr) break;
      head = &cur->refs[cur->i++];
    }
  }
  // What waits, by ascending client. When that is most of the update, the
  // update's list is kept as it is (the blocks say which of it waits).
  std::size_t waiting = 0;
  for (const Queue& q : queues) waiting += q.gone ? q.n - q.i : 0;
  auto& out = rest.structs;
  if (waiting > 0 && waiting * 2 >= update.refs.size()) {
    for (const Queue& q : queues) {
      auto at = static_cast<std::size_t>(q.refs - update.refs.data());
      if (q.gone) out.blocks.push_back(RefBlock{q.client, at + q.i, at + q.n});
    }
    out.refs = std::move(update.refs);
  } else {
    out.refs.reserve(waiting);
    for (Queue& q : queues) {
      if (!q.gone) continue;
      out.blocks.push_back(RefBlock{q.client, out.refs.size(), out.refs.size() + (q.n - q.i)});
      for (std::size_t k = q.i; k < q.n; ++k) out.refs.push_back(std::move(q.refs[k]));
    }
  }
  auto& missing = rest.missing;
  std::sort(missing.begin(), missing.end());
  // The lowest clock of each client, which sorting put first.
  missing.erase(
      std::unique(missing.begin(), missing.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
      missing.end());
}

std::optional<DeleteSet> DocImpl::apply_delete_set(DeleteSet ds) {
  DeleteSet unapplied;
  for (auto& [id, dels] : ds.clients) {
    ClientStructs* c = find_client(id);
    if (c == nullptr || c->structs.empty()) {
      // Nothing of the client is here yet: all of it waits.
      unapplied.append_new(id, std::move(dels));
      continue;
    }
    const std::uint64_t st = c->state;
    auto& structs = c->structs;
    for (const auto& del : dels) {
      std::uint64_t clock = del.clock, end = del.clock + del.len;
      if (clock < st) {
        if (st < end) unapplied.add(id, st, end - st);
        std::size_t index = find_index(*c, clock);
        std::uint32_t si = structs[index].item;
        if (!items[si].deleted && items[si].id.clock < clock) {
          std::uint32_t r = split(si, clock - items[si].id.clock);
          structs.insert(index + 1, StructEntry{clock, r});
          index++;
        }
        while (index < structs.size()) {
          if (structs[index].clock >= end) break;
          si = structs[index++].item;
          if (!items[si].deleted) {
            if (end < items[si].id.clock + items[si].length) {
              std::uint32_t r = split(si, end - items[si].id.clock);
              structs.insert(index, StructEntry{end, r});
            }
            delete_item(si);
          }
        }
      } else {
        unapplied.add(id, clock, end - clock);
      }
    }
  }
  if (unapplied.empty()) return std::nullopt;
  return unapplied;
}

void DocImpl::apply(ParsedUpdate update) {
  txn->local = false;
  Pending rest;
  integrate_structs(update, rest);
  const bool waits = !rest.structs.blocks.empty();
  bool retry = false;
  if (pending) {
    for (const auto& [client, clock] : pending->missing) {
      if (clock < state(client)) {
        retry = true;
        break;
      }
    }
    if (waits) {
      merge_missing(pending->missing, rest.missing);
      pending->structs = merge_pending(std::move(pending->structs), std::move(rest.structs));
    }
  } else if (waits) {
    pending = std::move(rest);
  }
  auto ds_rest = apply_delete_set(std::move(update.deletes));
  if (pending_ds) {
    DeleteSet old = std::move(*pending_ds);
    pending_ds.reset();
    auto ds_rest2 = apply_delete_set(std::move(old));
    if (ds_rest && ds_rest2) pending_ds = DeleteSet::merge(*ds_rest, *ds_rest2);
    else if (ds_rest) pending_ds = std::move(ds_rest);
    else pending_ds = std::move(ds_rest2);
  } else {
    pending_ds = std::move(ds_rest);
  }
  // Kept sorted, as every use of it wants it.
  if (pending_ds) pending_ds->sort_and_merge();
  if (retry) {
    ParsedUpdate again = std::move(pending->structs);
    pending.reset();
    apply(std::move(again));
  }
}

}  // namespace tolvarine::crdt::detail
