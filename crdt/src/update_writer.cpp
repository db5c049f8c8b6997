// Writing updates in the Yjs version 1 layout: the structs of the store,
// and those still waiting in an update, byte for byte as Yjs writes them.

#include <algorithm>

#include "lib0.hpp"
#include "store.hpp"

namespace tolvarine::crdt::detail {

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
  bool parent_is_id = false;
  Id parent_id;
  bool has_parent_sub = false;
  std::string_view parent_sub;
  // The key's bit stays set when the struct has an origin (and so writes no
  // key), as a store item's does; a decoded item has no key to mark then.
  bool key_bit_with_origin = false;
  ContentKind content = ContentKind::Deleted;
  const Values* values = nullptr;
  const Opaque* opaque = nullptr;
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
    if (s.parent_is_id) {
      e.var_uint(0);
      e.var_uint(s.parent_id.client);
      e.var_uint(s.parent_id.clock);
    } else {
      e.var_uint(1);
      e.string(s.parent_name);
    }
    if (s.has_parent_sub) e.string(s.parent_sub);
  }
  const Opaque* o = s.opaque;
  switch (s.content) {
    case ContentKind::Deleted: e.var_uint(s.length - offset); break;
    case ContentKind::Binary: e.buffer(*s.values->front().as_bytes()); break;
    case ContentKind::Any:
      e.var_uint(s.length - offset);
      for (std::size_t k = offset; k < s.values->size(); ++k) e.any((*s.values)[k]);
      break;
    case ContentKind::Json:
      e.var_uint(s.length - offset);
      for (std::size_t k = offset; k < o->json.size(); ++k) e.string(o->json[k]);
      break;
    case ContentKind::String:
      if (offset == 0) {
        e.string(o->text);
      } else {
        std::string head = o->text;
        e.string(split_utf16(head, offset));
      }
      break;
    case ContentKind::Embed: e.string(o->text); break;
    case ContentKind::Format:
      e.string(o->key);
      e.string(o->text);
      break;
    case ContentKind::Type:
      e.var_uint(o->type_ref);
      if (o->type_ref == 3 || o->type_ref == 5) e.string(o->text);
      break;
    case ContentKind::Doc:
      e.string(o->text);
      e.any(o->options);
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
  s.opaque = from.opaque.get();
  return s;
}

}  // namespace

// A struct of an update, written as it was read. `keep_key_bit`: the key's
// bit stays set when the struct has an origin, as for a slice Yjs cuts while
// merging updates.
void write_ref(Encoder& e, const StructRef& r, std::uint64_t offset, bool keep_key_bit) {
  StructFields s = shared_fields(r);
  s.item = r.kind == StructRef::Kind::Item;
  s.range_ref = r.kind == StructRef::Kind::Gc ? 0 : 10;
  s.parent_name = r.parent_name();
  s.parent_is_id = r.has_parent_id;
  s.parent_id = r.parent_id;
  s.has_parent_sub = r.has_parent_sub;
  s.parent_sub = r.parent_sub();
  s.key_bit_with_origin = keep_key_bit;
  write_struct(e, s, offset);
}

// `as_decoded`: write the item as an update decoded and written again
// would, as Yjs does when it merges pending structs in: an item with an
// origin then has no key of its own to write.
void DocImpl::write_item(Encoder& e, const Item& it, std::uint64_t offset, bool as_decoded) const {
  StructFields s = shared_fields(it);
  s.item = !it.gc;
  if (!it.gc) {
    const Branch& b = branches[it.parent];
    if (b.item == kNone) {
      s.parent_name = b.name;
    } else {
      s.parent_is_id = true;
      s.parent_id = items[b.item].id;
    }
    s.has_parent_sub = it.key != kNone;
    if (s.has_parent_sub) s.parent_sub = b.keys[it.key];
  }
  s.key_bit_with_origin = !as_decoded;
  write_struct(e, s, offset);
}

void DocImpl::write_structs(Encoder& e, const std::vector<StructsFrom>& from) const {
  e.var_uint(from.size());
  for (const StructsFrom& f : from) {
    const ClientStructs& c = clients[f.pos];
    std::uint64_t clock = std::max(f.clock, c.structs.front().clock);
    std::size_t start = find_index(c, clock);
    e.var_uint(c.structs.size() - start);
    e.var_uint(c.client);
    e.var_uint(clock);
    const Item& first = items[c.structs[start].item];
    write_item(e, first, clock - first.id.clock);
    for (std::size_t k = start + 1; k < c.structs.size(); ++k) write_item(e, items[c.structs[k].item], 0);
  }
}

void DocImpl::write_delete_set(Encoder& e, const DeleteSet& ds) {
  // (client, position in the set)
  std::vector<std::pair<std::uint64_t, std::size_t>> order;
  order.reserve(ds.clients.size());
  for (std::size_t i = 0; i < ds.clients.size(); ++i) order.emplace_back(ds.clients[i].first, i);
  sort_by_descending_client(order, [](const auto& o) { return o.first; });
  e.var_uint(order.size());
  for (const auto& [client, i] : order) {
    const DeleteRanges& ranges = ds.clients[i].second;
    e.var_uint(client);
    e.var_uint(ranges.size());
    for (const auto& r : ranges) {
      e.var_uint(r.clock);
      e.var_uint(r.len);
    }
  }
}

DeleteSet DocImpl::delete_set_of_store() const {
  DeleteSet ds;
  for (const ClientStructs& c : clients) {
    DeleteRanges ranges;
    const auto& structs = c.structs;
    for (std::size_t i = 0; i < structs.size(); ++i) {
      const Item& s = items[structs[i].item];
      if (!s.deleted) continue;
      std::uint64_t len = s.length;
      while (i + 1 < structs.size() && items[structs[i + 1].item].deleted) len += items[structs[++i].item].length;
      ranges.push_back({s.id.clock, len});
    }
    // Each client once: no lookup needed.
    if (!ranges.empty()) ds.append_new(c.client, std::move(ranges));
  }
  return ds;
}

Bytes DocImpl::encode_state_as_update(const StateVector& since) const {
  // The clients with structs the peer lacks, by descending client.
  std::vector<StructsFrom> from;
  from.reserve(clients.size());
  for (std::size_t pos = 0; pos < clients.size(); ++pos) {
    const ClientStructs& c = clients[pos];
    std::uint64_t known = since.entries().empty() ? 0 : since.get(c.client);
    if (c.state > known) from.push_back(StructsFrom{c.client, static_cast<std::uint32_t>(pos), known});
  }
  sort_descending(from);
  Encoder e;
  // Room for what the structs are likely to take (byte buffers and keys,
  // and a little for the rest of each struct), so that a large state is
  // written into one buffer instead of one that grows by copying.
  std::size_t guess = 16;
  for (const StructsFrom& f : from) {
    const ClientStructs& c = clients[f.pos];
    guess += 16 + 16 * c.structs.size();
    for (const StructEntry& s : c.structs) {
      const Item& it = items[s.item];
      if (it.content == ContentKind::Binary) guess += it.values.front().as_bytes()->size();
      if (it.key != kNone) guess += branches[it.parent].keys[it.key].size();
    }
  }
  e.reserve(guess);
  if (!pending && !pending_ds) {
    write_structs(e, from);
    write_delete_set(e, delete_set_of_store());
    return e.take();
  }
  // Structs and deletes still waiting for their dependencies go along, as
  // Yjs merges them in: after the client's own structs, gaps as skips.
  // The clients to write, by descending client: those of `from`, and those
  // with waiting structs the peer lacks (each with its waiting block).
  struct Client {
    std::uint64_t id;
    const RefBlock* waiting;
  };
  std::vector<Client> all;
  all.reserve(from.size());
  const std::vector<RefBlock> no_blocks;
  const auto& blocks = pending ? pending->structs.blocks : no_blocks;
  auto lacked = [&](const RefBlock& b) {
    std::uint64_t floor = since.get(b.client);
    for (std::size_t i = b.begin; i < b.end; ++i) {
      const StructRef& r = pending->structs.refs[i];
      if (r.kind != StructRef::Kind::Skip && r.id.clock + r.length > floor) return true;
    }
    return false;
  };
  auto b = blocks.rbegin();
  for (const StructsFrom& f : from) {
    for (; b != blocks.rend() && b->client > f.client; ++b)
      if (lacked(*b)) all.push_back(Client{b->client, &*b});
    const RefBlock* same = nullptr;
    if (b != blocks.rend() && b->client == f.client) same = &*b++;
    all.push_back(Client{f.client, same});
  }
  for (; b != blocks.rend(); ++b)
    if (lacked(*b)) all.push_back(Client{b->client, &*b});
  e.var_uint(all.size());
  Encoder block;
  for (const Client& client : all) {
    std::uint64_t count = 0;
    std::uint64_t first_clock = 0;
    bool started = false;
    std::uint64_t end = 0;  // clock after the last written struct
    std::uint64_t floor = since.get(client.id);
    if (state(client.id) > floor) {
      const ClientStructs& c = *find_client(client.id);
      std::uint64_t clock = std::max(floor, c.structs.front().clock);
      std::size_t start = find_index(c, clock);
      first_clock = clock;
      started = true;
      const Item& first = items[c.structs[start].item];
      write_item(block, first, clock - first.id.clock, true);
      ++count;
      for (std::size_t k = start + 1; k < c.structs.size(); ++k, ++count)
        write_item(block, items[c.structs[k].item], 0, true);
      end = c.state;
    }
    if (client.waiting != nullptr) {
      for (std::size_t i = client.waiting->begin; i < client.waiting->end; ++i) {
        const StructRef& r = pending->structs.refs[i];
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
        write_ref(block, r, offset, false);
        ++count;
        end = r.id.clock + r.length;
      }
    }
    e.var_uint(count);
    e.var_uint(client.id);
    e.var_uint(first_clock);
    auto& bytes = block.bytes();
    e.raw(bytes.data(), bytes.size());
    bytes.clear();
  }
  DeleteSet ds = delete_set_of_store();
  if (pending_ds && ds.empty()) {
    write_delete_set(e, *pending_ds);
  } else {
    if (pending_ds) ds = DeleteSet::merge(ds, *pending_ds);
    write_delete_set(e, ds);
  }
  return e.take();
}

}  // namespace tolvarine::crdt::detail
