// Reading, applying and writing updates in the Yjs version 1 layout:
//   structs:  count of clients; per client: count of structs, client, first
//             clock, then the structs (info byte, ids, parent, content)
//   deletes:  count of clients; per client: client, count, (clock, length)*

#include <algorithm>

#include "lib0.hpp"
#include "store.hpp"

namespace tolvarine::crdt::detail {

namespace {

constexpr std::uint8_t kBitOrigin = 0x80, kBitRightOrigin = 0x40, kBitParentSub = 0x20;

const char* content_name(unsigned ref) {
  switch (ref) {
    case 2: return "JSON content";
    case 4: return "string content (text and arrays)";
    case 5: return "embed content (rich text)";
    case 6: return "format content (rich text)";
    case 7: return "nested shared types";
    case 9: return "sub-documents";
    default: return "an unknown content type";
  }
}

}  // namespace

Result<ParsedUpdate> parse_update(std::span<const std::uint8_t> bytes) {
  Decoder d(bytes);
  ParsedUpdate out;
  std::string refused;
  std::uint64_t clients = d.count();
  for (std::uint64_t c = 0; c < clients && !d.failed(); ++c) {
    std::uint64_t n = d.count();
    std::uint64_t client = d.var_uint();
    std::uint64_t clock = d.var_uint();
    std::vector<StructRef> refs;
    refs.reserve(n);
    for (std::uint64_t s = 0; s < n && !d.failed(); ++s) {
      StructRef r;
      r.id = Id{client, clock};
      std::uint8_t info = d.byte();
      unsigned ref = info & 0x1f;
      if (ref == 0 || ref == 10) {
        r.kind = ref == 0 ? StructRef::Kind::Gc : StructRef::Kind::Skip;
        r.length = d.var_uint();
      } else {
        r.kind = StructRef::Kind::Item;
        if (info & kBitOrigin) {
          r.has_origin = true;
          r.origin.client = d.var_uint();
          r.origin.clock = d.var_uint();
        }
        if (info & kBitRightOrigin) {
          r.has_right_origin = true;
          r.right_origin.client = d.var_uint();
          r.right_origin.clock = d.var_uint();
        }
        if ((info & (kBitOrigin | kBitRightOrigin)) == 0) {
          if (d.var_uint() != 1) {
            if (!d.failed()) return fail("update refused: it holds nested shared types, which are not supported");
            break;
          }
          r.has_parent_name = true;
          r.parent_name = d.string();
          if (info & kBitParentSub) {
            r.has_parent_sub = true;
            r.parent_sub = d.string();
          } else if (!d.failed()) {
            return fail("update refused: it holds array or text content, which is not supported");
          }
        }
        switch (ref) {
          case 1:
            r.content = ContentKind::Deleted;
            r.length = d.var_uint();
            break;
          case 3: {
            r.content = ContentKind::Binary;
            auto b = d.take(d.var_uint());
            r.values.push_back(Value::bytes(Bytes(b.begin(), b.end())));
            r.length = 1;
            break;
          }
          case 8: {
            r.content = ContentKind::Any;
            std::uint64_t len = d.count();
            r.values.reserve(len);
            for (std::uint64_t i = 0; i < len && !d.failed(); ++i) r.values.push_back(d.any());
            r.length = len;
            break;
          }
          default:
            if (d.failed()) break;
            return fail(std::string("update refused: it holds ") + content_name(ref) + ", which is not supported");
        }
        if (d.failed()) break;
        if ((r.has_origin && r.origin.client == client && r.origin.clock >= clock) ||
            (r.has_right_origin && r.right_origin.client == client && r.right_origin.clock >= clock))
          return fail("malformed update: an item refers to a later item of its own client");
      }
      if (d.failed()) break;
      if (r.length == 0 && r.kind != StructRef::Kind::Skip) return fail("malformed update: a struct of length 0");
      if (r.length > kMaxSafeInteger - clock) return fail("malformed update: clock out of range");
      clock += r.length;
      refs.push_back(std::move(r));
    }
    out.structs[client] = std::move(refs);
  }
  std::uint64_t ds_clients = d.count();
  for (std::uint64_t c = 0; c < ds_clients && !d.failed(); ++c) {
    std::uint64_t client = d.var_uint();
    std::uint64_t n = d.count();
    for (std::uint64_t i = 0; i < n && !d.failed(); ++i) {
      std::uint64_t clock = d.var_uint();
      std::uint64_t len = d.var_uint();
      if (d.failed()) break;
      if (len > kMaxSafeInteger - clock) return fail("malformed update: deleted range out of range");
      if (len > 0) out.deletes.add(client, clock, len);
    }
  }
  if (d.failed()) return fail(std::string("malformed update: ") + d.error());
  for (auto it = out.structs.begin(); it != out.structs.end();) {
    it = it->second.empty() ? out.structs.erase(it) : std::next(it);
  }
  return out;
}

// ---------------------------------------------------------------- applying

namespace {

std::uint64_t end_of(const StructRef& r) { return r.id.clock + r.length; }

// The part of `r` from `diff` on, as Yjs slices a struct of an update.
void slice(StructRef& r, std::uint64_t diff) {
  if (r.kind == StructRef::Kind::Item) {
    r.has_origin = true;
    r.origin = Id{r.id.client, r.id.clock + diff - 1};
    r.has_parent_name = false;
    r.has_parent_sub = false;
    if (r.content == ContentKind::Any) r.values.erase_front(diff);
  }
  r.id.clock += diff;
  r.length -= diff;
}

StructRef skip(std::uint64_t client, std::uint64_t clock, std::uint64_t length) {
  StructRef r;
  r.kind = StructRef::Kind::Skip;
  r.id = Id{client, clock};
  r.length = length;
  return r;
}

}  // namespace

// Merges the structs of two updates (the older first) as Yjs merges updates:
// both are read in update order (highest client first, then by clock); the
// one whose next struct comes first is read on, a tie keeping the order of
// the previous round; what is already written is dropped from the other,
// overlaps are sliced and gaps become skips.
std::map<std::uint64_t, std::vector<StructRef>> merge_pending(std::map<std::uint64_t, std::vector<StructRef>> older,
                                                              std::map<std::uint64_t, std::vector<StructRef>> newer) {
  struct Reader {
    std::vector<StructRef> refs;
    std::size_t i = 0;
    StructRef* cur() { return i < refs.size() ? &refs[i] : nullptr; }
  };
  auto flatten = [](std::map<std::uint64_t, std::vector<StructRef>>& m) {
    Reader r;
    for (auto it = m.rbegin(); it != m.rend(); ++it)
      for (auto& ref : it->second)
        if (ref.kind != StructRef::Kind::Skip) r.refs.push_back(std::move(ref));
    return r;
  };
  Reader readers[2] = {flatten(older), flatten(newer)};
  std::vector<Reader*> order = {&readers[0], &readers[1]};
  std::map<std::uint64_t, std::vector<StructRef>> out;
  std::optional<StructRef> w;
  auto write = [&](StructRef&& r) { out[r.id.client].push_back(std::move(r)); };
  auto before = [](Reader* a, Reader* b) {
    const StructRef& x = *a->cur();
    const StructRef& y = *b->cur();
    if (x.id.client != y.id.client) return x.id.client > y.id.client;
    return x.id.clock < y.id.clock;
  };
  while (true) {
    std::erase_if(order, [](Reader* r) { return r->cur() == nullptr; });
    std::stable_sort(order.begin(), order.end(), before);
    if (order.empty()) break;
    Reader* c = order.front();
    std::uint64_t first_client = c->cur()->id.client;
    if (w) {
      StructRef* curr = c->cur();
      bool iterated = false;
      while (curr != nullptr && end_of(*curr) <= end_of(*w) && curr->id.client >= w->id.client) {
        ++c->i;
        curr = c->cur();
        iterated = true;
      }
      if (curr == nullptr || curr->id.client != first_client || (iterated && curr->id.clock > end_of(*w))) continue;
      if (first_client != w->id.client) {
        write(std::move(*w));
        w = std::move(*curr);
        ++c->i;
      } else if (end_of(*w) < curr->id.clock) {
        if (w->kind == StructRef::Kind::Skip) {
          w->length = end_of(*curr) - w->id.clock;
        } else {
          std::uint64_t gap_at = end_of(*w);
          write(std::move(*w));
          w = skip(first_client, gap_at, curr->id.clock - gap_at);
        }
      } else {
        std::uint64_t diff = end_of(*w) - curr->id.clock;
        if (diff > 0) {
          if (w->kind == StructRef::Kind::Skip) w->length -= diff;
          else slice(*curr, diff);
        }
        if (w->kind != StructRef::Kind::Item && w->kind == curr->kind) {
          w->length += curr->length;  // the next round steps over `curr`
        } else {
          write(std::move(*w));
          w = std::move(*curr);
          ++c->i;
        }
      }
    } else {
      w = std::move(*c->cur());
      ++c->i;
    }
    for (StructRef* next = c->cur(); next != nullptr && next->id.client == first_client &&
                                     next->id.clock == end_of(*w) && next->kind != StructRef::Kind::Skip;
         next = c->cur()) {
      write(std::move(*w));
      w = std::move(*next);
      ++c->i;
    }
  }
  if (w) write(std::move(*w));
  return out;
}

std::optional<std::uint64_t> DocImpl::missing_of(const StructRef& r) {
  if (r.has_origin && r.origin.client != r.id.client && r.origin.clock >= state(r.origin.client))
    return r.origin.client;
  if (r.has_right_origin && r.right_origin.client != r.id.client &&
      r.right_origin.clock >= state(r.right_origin.client))
    return r.right_origin.client;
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
  } else if (!r.has_parent_name) {
    if (left != kNone) {
      parent = items[left].parent;
      key = items[left].key;
    } else if (right != kNone) {
      parent = items[right].parent;
      key = items[right].key;
    }
  } else {
    parent = root(r.parent_name);
    key = roots[parent].intern(r.parent_sub);
  }
  Id id = r.id;
  std::uint64_t length = r.length;
  bool has_origin = r.has_origin;
  if (offset > 0) {
    id.clock += offset;
    left = item_clean_end(Id{id.client, id.clock - 1});
    origin = items[left].last_id();
    has_origin = true;
    if (r.content == ContentKind::Any) r.values.erase_front(offset);
    length -= offset;
  }
  std::uint32_t i = alloc();
  Item& it = items[i];
  it.id = id;
  it.length = length;
  if (parent == kNone || key == kNone) {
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
  integrate(i, 0);
}

// Integrates what can be integrated, in the order Yjs uses (highest client
// first, jumping to the client a struct depends on), and leaves the rest.
void DocImpl::integrate_structs(std::map<std::uint64_t, std::vector<StructRef>>& refs, Pending& rest) {
  struct Queue {
    std::vector<StructRef>* refs;
    std::size_t i = 0;
    bool gone = false;
  };
  std::map<std::uint64_t, Queue> queues;
  std::vector<std::uint64_t> ids;
  for (auto& [client, list] : refs) {
    queues.emplace(client, Queue{&list});
    ids.push_back(client);
  }
  if (ids.empty()) return;
  auto size = [](const Queue& q) { return q.gone ? std::size_t{0} : q.refs->size(); };
  auto next_target = [&]() -> Queue* {
    while (!ids.empty()) {
      Queue& q = queues.at(ids.back());
      if (q.i < size(q)) return &q;
      ids.pop_back();
    }
    return nullptr;
  };
  auto update_missing = [&](std::uint64_t client, std::uint64_t clock) {
    auto [it, fresh] = rest.missing.try_emplace(client, clock);
    if (!fresh && it->second > clock) it->second = clock;
  };
  Queue* cur = next_target();
  if (cur == nullptr) return;
  std::vector<StructRef*> stack;
  StructRef* head = &(*cur->refs)[cur->i++];
  auto add_stack_to_rest = [&]() {
    for (StructRef* s : stack) {
      std::uint64_t client = s->id.client;
      auto q = queues.find(client);
      if (q != queues.end() && !q->second.gone) {
        Queue& queue = q->second;
        queue.i--;
        auto& out = rest.structs[client];
        for (std::size_t k = queue.i; k < queue.refs->size(); ++k) out.push_back(std::move((*queue.refs)[k]));
        queue.gone = true;
        queue.i = 0;
      }
      // Otherwise the client's queue went to the rest already, with `s`
      // (a client is on the stack twice only in cyclic, invalid input).
      ids.erase(std::remove(ids.begin(), ids.end(), client), ids.end());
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
        auto q = queues.find(*missing);
        if (q == queues.end() || q->second.i >= size(q->second)) {
          update_missing(*missing, state(*missing));
          add_stack_to_rest();
        } else {
          head = &(*q->second.refs)[q->second.i++];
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
      head = &(*cur->refs)[cur->i++];
    } else {
      cur = next_target();
      if (cur == nullptr) break;
      head = &(*cur->refs)[cur->i++];
    }
  }
}

std::optional<DeleteSet> DocImpl::apply_delete_set(const DeleteSet& ds) {
  DeleteSet unapplied;
  for (const auto& [client, dels] : ds.clients) {
    std::uint64_t st = state(client);
    auto* structs = structs_of(client);
    for (const auto& del : dels) {
      std::uint64_t clock = del.clock, end = del.clock + del.len;
      if (clock < st) {
        if (st < end) unapplied.add(client, st, end - st);
        std::size_t index = find_index(*structs, clock);
        std::uint32_t si = (*structs)[index];
        if (!items[si].deleted && items[si].id.clock < clock) {
          std::uint32_t r = split(si, clock - items[si].id.clock);
          structs->insert(structs->begin() + static_cast<std::ptrdiff_t>(index) + 1, r);
          index++;
        }
        while (index < structs->size()) {
          si = (*structs)[index++];
          if (items[si].id.clock >= end) break;
          if (!items[si].deleted) {
            if (end < items[si].id.clock + items[si].length) {
              std::uint32_t r = split(si, end - items[si].id.clock);
              structs->insert(structs->begin() + static_cast<std::ptrdiff_t>(index), r);
            }
            delete_item(si);
          }
        }
      } else {
        unapplied.add(client, clock, end - clock);
      }
    }
  }
  if (unapplied.empty()) return std::nullopt;
  return unapplied;
}

void DocImpl::apply(ParsedUpdate update) {
  txn->local = false;
  Pending rest;
  integrate_structs(update.structs, rest);
  bool retry = false;
  if (pending) {
    for (const auto& [client, clock] : pending->missing) {
      if (clock < state(client)) {
        retry = true;
        break;
      }
    }
    for (const auto& [client, clock] : rest.missing) {
      auto [it, fresh] = pending->missing.try_emplace(client, clock);
      if (!fresh && it->second > clock) it->second = clock;
    }
    if (!rest.structs.empty()) pending->structs = merge_pending(std::move(pending->structs), std::move(rest.structs));
  } else if (!rest.structs.empty()) {
    pending = std::move(rest);
  }
  auto ds_rest = apply_delete_set(update.deletes);
  if (pending_ds) {
    DeleteSet old = std::move(*pending_ds);
    pending_ds.reset();
    auto ds_rest2 = apply_delete_set(old);
    if (ds_rest && ds_rest2) pending_ds = DeleteSet::merge(*ds_rest, *ds_rest2);
    else if (ds_rest) pending_ds = std::move(ds_rest);
    else pending_ds = std::move(ds_rest2);
  } else {
    pending_ds = std::move(ds_rest);
  }
  if (retry) {
    ParsedUpdate again;
    again.structs = std::move(pending->structs);
    pending.reset();
    apply(std::move(again));
  }
}

// ---------------------------------------------------------------- writing

namespace {

// What writing needs of a struct, whether it lies in the store or still
// waits in an update for its dependencies.
struct StructFields {
  bool item = true;            // false: a range without content
  std::uint8_t range_ref = 0;  // a range's info byte: 0 garbage-collected, 10 skipped
  Id id;
  std::uint64_t length = 0;
  bool has_origin = false, has_right_origin = false;
  Id origin, right_origin;
  std::string_view parent_name;
  bool has_parent_sub = false;
  std::string_view parent_sub;
  // The key's bit stays set when the struct has an origin (and so writes no
  // key), as a store item's does; a decoded item has no key to mark then.
  bool key_bit_with_origin = false;
  ContentKind content = ContentKind::Deleted;
  const Values* values = nullptr;
};

// Writes the part of the struct from `offset` on.
void write_struct(Encoder& e, const StructFields& s, std::uint64_t offset) {
  if (!s.item) {
    e.byte(s.range_ref);
    e.var_uint(s.length - offset);
    return;
  }
  bool has_origin = offset > 0 || s.has_origin;
  Id origin = offset > 0 ? Id{s.id.client, s.id.clock + offset - 1} : s.origin;
  bool with_parent = !has_origin && !s.has_right_origin;
  bool key_bit = s.has_parent_sub && (with_parent || s.key_bit_with_origin);
  std::uint8_t info = static_cast<std::uint8_t>(s.content) | (has_origin ? kBitOrigin : 0) |
                      (s.has_right_origin ? kBitRightOrigin : 0) | (key_bit ? kBitParentSub : 0);
  e.byte(info);
  if (has_origin) {
    e.var_uint(origin.client);
    e.var_uint(origin.clock);
  }
  if (s.has_right_origin) {
    e.var_uint(s.right_origin.client);
    e.var_uint(s.right_origin.clock);
  }
  if (with_parent) {
    e.var_uint(1);
    e.string(s.parent_name);
    if (s.has_parent_sub) e.string(s.parent_sub);
  }
  switch (s.content) {
    case ContentKind::Deleted: e.var_uint(s.length - offset); break;
    case ContentKind::Binary: e.buffer(*s.values->front().as_bytes()); break;
    case ContentKind::Any:
      e.var_uint(s.length - offset);
      for (std::size_t k = offset; k < s.values->size(); ++k) e.any((*s.values)[k]);
      break;
  }
}

// The fields a store item and a struct of an update share by name.
template <class Struct>
StructFields shared_fields(const Struct& from) {
  StructFields s;
  s.id = from.id;
  s.length = from.length;
  s.has_origin = from.has_origin;
  s.has_right_origin = from.has_right_origin;
  s.origin = from.origin;
  s.right_origin = from.right_origin;
  s.content = from.content;
  s.values = &from.values;
  return s;
}

// A struct still waiting in an update, written as it was read.
void write_ref(Encoder& e, const StructRef& r, std::uint64_t offset) {
  StructFields s = shared_fields(r);
  s.item = r.kind == StructRef::Kind::Item;
  s.range_ref = r.kind == StructRef::Kind::Gc ? 0 : 10;
  s.parent_name = r.parent_name;
  s.has_parent_sub = r.has_parent_sub;
  s.parent_sub = r.parent_sub;
  write_struct(e, s, offset);
}

}  // namespace

// `as_decoded`: write the item as an update decoded and written again
// would, as Yjs does when it merges pending structs in: an item with an
// origin then has no key of its own to write.
void DocImpl::write_item(Encoder& e, const Item& it, std::uint64_t offset, bool as_decoded) const {
  StructFields s = shared_fields(it);
  s.item = !it.gc;
  if (!it.gc) {
    s.parent_name = roots[it.parent].name;
    s.has_parent_sub = true;
    s.parent_sub = roots[it.parent].keys[it.key];
  }
  s.key_bit_with_origin = !as_decoded;
  write_struct(e, s, offset);
}

void DocImpl::write_structs(Encoder& e, const std::map<std::uint64_t, std::uint64_t>& from) const {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sm;
  for (const auto& [client, clock] : from) {
    if (state(client) > clock) sm.emplace_back(client, clock);
  }
  e.var_uint(sm.size());
  for (auto it = sm.rbegin(); it != sm.rend(); ++it) {
    const auto& structs = clients.at(it->first);
    std::uint64_t clock = std::max(it->second, items[structs.front()].id.clock);
    std::size_t start = find_index(structs, clock);
    e.var_uint(structs.size() - start);
    e.var_uint(it->first);
    e.var_uint(clock);
    const Item& first = items[structs[start]];
    write_item(e, first, clock - first.id.clock);
    for (std::size_t k = start + 1; k < structs.size(); ++k) write_item(e, items[structs[k]], 0);
  }
}

void DocImpl::write_delete_set(Encoder& e, const DeleteSet& ds) {
  std::vector<const std::pair<std::uint64_t, std::vector<DeleteRange>>*> order;
  for (const auto& entry : ds.clients) order.push_back(&entry);
  std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->first > b->first; });
  e.var_uint(order.size());
  for (const auto* entry : order) {
    e.var_uint(entry->first);
    e.var_uint(entry->second.size());
    for (const auto& r : entry->second) {
      e.var_uint(r.clock);
      e.var_uint(r.len);
    }
  }
}

DeleteSet DocImpl::delete_set_of_store() const {
  DeleteSet ds;
  for (const auto& [client, structs] : clients) {
    std::vector<DeleteRange> ranges;
    for (std::size_t i = 0; i < structs.size(); ++i) {
      const Item& s = items[structs[i]];
      if (!s.deleted) continue;
      std::uint64_t len = s.length;
      while (i + 1 < structs.size() && items[structs[i + 1]].deleted) len += items[structs[++i]].length;
      ranges.push_back({s.id.clock, len});
    }
    if (!ranges.empty()) ds.clients.emplace_back(client, std::move(ranges));
  }
  return ds;
}

Bytes DocImpl::encode_state_as_update(const StateVector& since) const {
  std::map<std::uint64_t, std::uint64_t> from = since.entries();
  for (const auto& [client, structs] : clients) {
    if (!structs.empty()) from.try_emplace(client, 0);
  }
  Encoder e;
  if (!pending && !pending_ds) {
    write_structs(e, from);
    write_delete_set(e, delete_set_of_store());
    return e.take();
  }
  // Structs and deletes still waiting for their dependencies go along, as
  // Yjs merges them in: after the client's own structs, gaps as skips.
  std::map<std::uint64_t, bool> all;
  for (const auto& [client, clock] : from) {
    if (state(client) > clock) all[client] = true;
  }
  if (pending) {
    for (const auto& [client, refs] : pending->structs) {
      std::uint64_t floor = since.get(client);
      for (const auto& r : refs) {
        if (r.kind != StructRef::Kind::Skip && r.id.clock + r.length > floor) all[client] = true;
      }
    }
  }
  e.var_uint(all.size());
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    std::uint64_t client = it->first;
    Encoder block;
    std::uint64_t count = 0;
    std::uint64_t first_clock = 0;
    bool started = false;
    std::uint64_t end = 0;  // clock after the last written struct
    std::uint64_t floor = since.get(client);
    if (state(client) > floor) {
      const auto& structs = clients.at(client);
      std::uint64_t clock = std::max(floor, items[structs.front()].id.clock);
      std::size_t start = find_index(structs, clock);
      first_clock = clock;
      started = true;
      const Item& first = items[structs[start]];
      write_item(block, first, clock - first.id.clock, true);
      ++count;
      for (std::size_t k = start + 1; k < structs.size(); ++k, ++count) write_item(block, items[structs[k]], 0, true);
      end = state(client);
    }
    if (pending) {
      auto p = pending->structs.find(client);
      if (p != pending->structs.end()) {
        for (const auto& r : p->second) {
          if (r.kind == StructRef::Kind::Skip) continue;
          std::uint64_t lower = std::max(floor, started ? end : 0);
          if (r.id.clock + r.length <= lower) continue;
          std::uint64_t offset = r.id.clock < lower ? lower - r.id.clock : 0;
          std::uint64_t clock = r.id.clock + offset;
          if (!started) {
            first_clock = clock;
            started = true;
          } else if (clock > end) {
            block.byte(10);
            block.var_uint(clock - end);
            ++count;
          }
          write_ref(block, r, offset);
          ++count;
          end = r.id.clock + r.length;
        }
      }
    }
    e.var_uint(count);
    e.var_uint(client);
    e.var_uint(first_clock);
    auto& b = block.bytes();
    e.raw(b.data(), b.size());
  }
  DeleteSet ds = delete_set_of_store();
  if (pending_ds) ds = DeleteSet::merge(ds, *pending_ds);
  write_delete_set(e, ds);
  return e.take();
}

}  // namespace tolvarine::crdt::detail
