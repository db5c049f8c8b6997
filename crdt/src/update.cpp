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

// The options of a sub-document as Yjs writes them back: only `gc` (when
// false), `autoLoad` (when true) and `meta` (when set) survive.
Value doc_options(const Value& given) {
  ValueObject out;
  const ValueObject* o = given.as_object();
  auto last = [&](std::string_view key) -> const Value* {
    const Value* found = nullptr;
    if (o != nullptr)
      for (const auto& [k, v] : *o)
        if (k == key) found = &v;
    return found;
  };
  auto truthy = [](const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Undefined:
      case Value::Kind::Null: return false;
      case Value::Kind::Boolean: return *v.as_bool();
      case Value::Kind::Integer:
      case Value::Kind::Float: {
        double d = *v.as_number();
        return d == d && d != 0;
      }
      case Value::Kind::BigInt: return *v.as_integer() != 0;
      case Value::Kind::Text: return !v.as_text()->empty();
      default: return true;
    }
  };
  const Value* gc = last("gc");
  if (gc != nullptr && gc->kind() != Value::Kind::Undefined && !truthy(*gc))
    out.emplace_back("gc", Value::boolean(false));
  const Value* auto_load = last("autoLoad");
  if (auto_load != nullptr && truthy(*auto_load)) out.emplace_back("autoLoad", Value::boolean(true));
  const Value* meta = last("meta");
  if (meta != nullptr && meta->kind() != Value::Kind::Undefined && meta->kind() != Value::Kind::Null)
    out.emplace_back("meta", *meta);
  return Value::object(std::move(out));
}

// A JSON text of a peer's content, in the form Yjs writes it back
// (JSON.stringify of JSON.parse).
bool read_json(Decoder& d, std::string& out) {
  std::string text = d.string();
  if (d.failed()) return false;
  auto normal = normalize_json(text);
  if (!normal) {
    d.fail("a JSON content is not valid JSON");
    return false;
  }
  out = std::move(*normal);
  return true;
}

// Reads the content of an item with content reference `ref`; false (and the
// decoder failed) when it cannot be read.
bool read_content(Decoder& d, unsigned ref, StructRef& r) {
  switch (ref) {
    case 1:
      r.content = ContentKind::Deleted;
      r.length = d.var_uint();
      return !d.failed();
    case 3: {
      r.content = ContentKind::Binary;
      auto b = d.take(d.var_uint());
      r.values.push_back(Value::bytes(Bytes(b.begin(), b.end())));
      r.length = 1;
      return !d.failed();
    }
    case 8: {
      r.content = ContentKind::Any;
      std::uint64_t len = d.count();
      r.values.reserve(len);
      for (std::uint64_t i = 0; i < len && !d.failed(); ++i) r.values.push_back(d.any());
      r.length = len;
      return !d.failed();
    }
    default: break;
  }
  auto o = std::make_shared<Opaque>();
  r.content = static_cast<ContentKind>(ref);
  r.length = 1;
  switch (ref) {
    case 2: {
      r.length = d.count();
      for (std::uint64_t i = 0; i < r.length && !d.failed(); ++i) {
        std::string text = d.string();
        if (d.failed()) break;
        if (text == "undefined") {
          o->json.push_back(std::move(text));
          continue;
        }
        auto normal = normalize_json(text);
        if (!normal) {
          d.fail("a JSON content is not valid JSON");
          break;
        }
        o->json.push_back(std::move(*normal));
      }
      break;
    }
    case 4:
      o->text = d.string();
      r.length = utf16_length(o->text);
      break;
    case 5: read_json(d, o->text); break;
    case 6:
      o->key = d.string();
      if (!d.failed()) read_json(d, o->text);
      break;
    case 7:
      o->type_ref = d.var_uint();
      if (o->type_ref > 6) d.fail("an unknown shared type");
      else if (o->type_ref == 3 || o->type_ref == 5) o->text = d.string();
      break;
    case 9:
      o->text = d.string();
      if (!d.failed()) o->options = doc_options(d.any());
      break;
    default: d.fail("an unknown content type"); break;
  }
  r.opaque = std::move(o);
  return !d.failed();
}

// Reads the structs of an update, client block by client block, and its
// delete set. `lazy_skips`: a struct counts as a skip only when its info
// byte is exactly 10, as the update utilities of Yjs read them.
Result<UpdateParts> read_parts(std::span<const std::uint8_t> bytes, bool lazy_skips, bool structs_only) {
  Decoder d(bytes);
  UpdateParts out;
  std::uint64_t clients = d.count();
  // Room for the structs before they come, so that the list seldom moves:
  // a block's count is known at its start, and the blocks still to come
  // (which take three bytes at least) hold one struct or more as a rule.
  auto blocks_left = [&](std::uint64_t c) { return std::min<std::uint64_t>(clients - c, d.remaining() / 3); };
  out.refs.reserve(blocks_left(0));
  out.blocks.reserve(blocks_left(0));
  for (std::uint64_t c = 0; c < clients && !d.failed(); ++c) {
    std::uint64_t n = d.count();
    std::uint64_t client = d.var_uint();
    std::uint64_t clock = d.var_uint();
    RefBlock block{client, out.refs.size(), out.refs.size()};
    // Every struct takes one byte at least.
    if (!d.failed() && n <= d.remaining()) {
      std::size_t need = out.refs.size() + n + blocks_left(c + 1);
      if (need > out.refs.capacity()) out.refs.reserve(std::max(need, out.refs.capacity() * 2));
    }
    for (std::uint64_t s = 0; s < n && !d.failed(); ++s) {
      StructRef& r = out.refs.emplace_back();
      r.id = Id{client, clock};
      std::uint8_t info = d.byte();
      unsigned ref = info & 0x1f;
      bool is_skip = lazy_skips ? info == 10 : ref == 10;
      if (is_skip || ref == 0) {
        r.kind = is_skip ? StructRef::Kind::Skip : StructRef::Kind::Gc;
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
          if (d.var_uint() == 1) {
            r.has_parent_name = true;
            r.names = d.string();
            r.name_length = r.names.size();
          } else {
            r.has_parent_id = true;
            r.parent_id.client = d.var_uint();
            r.parent_id.clock = d.var_uint();
          }
          if (info & kBitParentSub) {
            r.has_parent_sub = true;
            r.names += d.string();
          }
        }
        if (!read_content(d, ref, r)) break;
        if ((r.has_origin && r.origin.client == client && r.origin.clock >= clock) ||
            (r.has_right_origin && r.right_origin.client == client && r.right_origin.clock >= clock) ||
            (r.has_parent_id && r.parent_id.client == client && r.parent_id.clock >= clock))
          return fail("malformed update: an item refers to a later item of its own client");
      }
      if (d.failed()) break;
      if (r.length == 0 && r.kind != StructRef::Kind::Skip) return fail("malformed update: a struct of length 0");
      if (r.length > kMaxSafeInteger - clock) return fail("malformed update: clock out of range");
      clock += r.length;
    }
    block.end = out.refs.size();
    out.blocks.push_back(block);
  }
  std::uint64_t ds_clients = structs_only || d.failed() ? 0 : d.count();
  auto& blocks = out.deletes.clients;
  for (std::uint64_t c = 0; c < ds_clients && !d.failed(); ++c) {
    std::uint64_t client = d.var_uint();
    std::uint64_t n = d.count();
    if (n == 0) continue;
    DeleteRanges ranges;
    if (n <= d.remaining()) ranges.reserve(n);
    for (std::uint64_t i = 0; i < n && !d.failed(); ++i) {
      std::uint64_t clock = d.var_uint();
      std::uint64_t len = d.var_uint();
      if (d.failed()) break;
      if (len > kMaxSafeInteger - clock) return fail("malformed update: deleted range out of range");
      ranges.push_back({clock, len});
    }
    blocks.emplace_back(client, std::move(ranges));
  }
  if (d.failed()) return fail(std::string("malformed update: ") + d.error());
  // A client given twice has its later ranges after the first ones, in the
  // place it first took.
  std::vector<std::pair<std::uint64_t, std::size_t>> order;
  order.reserve(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) order.emplace_back(blocks[i].first, i);
  std::sort(order.begin(), order.end());
  bool repeated = false;
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (order[i].first != order[i - 1].first) continue;
    std::size_t first = i - 1;
    while (first > 0 && order[first - 1].first == order[i].first) --first;
    auto& target = blocks[order[first].second].second;
    auto& more = blocks[order[i].second].second;
    target.append(more.begin(), more.end());
    more.clear();
    repeated = true;
  }
  if (repeated) {
    std::vector<bool> keep(blocks.size(), true);
    for (std::size_t i = 1; i < order.size(); ++i)
      if (order[i].first == order[i - 1].first) keep[order[i].second] = false;
    std::size_t j = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (keep[i]) blocks[j++] = std::move(blocks[i]);
    blocks.resize(j);
  }
  return out;
}

}  // namespace

Result<UpdateParts> read_update_parts(std::span<const std::uint8_t> bytes, bool structs_only) {
  return read_parts(bytes, true, structs_only);
}

Result<ParsedUpdate> parse_update(std::span<const std::uint8_t> bytes) {
  auto parts = read_parts(bytes, false, false);
  if (!parts) return unexpected(parts.error());
  ParsedUpdate out;
  static_cast<UpdateParts&>(out) = std::move(*parts);
  // One block per client, by ascending client: a client given twice keeps
  // its last block, as Yjs reads it (an empty one: none).
  auto& blocks = out.blocks;
  bool descending = true;
  for (std::size_t i = 1; i < blocks.size() && descending; ++i) descending = blocks[i - 1].client > blocks[i].client;
  if (descending) {
    std::reverse(blocks.begin(), blocks.end());
  } else {
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const RefBlock& a, const RefBlock& b) { return a.client < b.client; });
    std::size_t j = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (i + 1 < blocks.size() && blocks[i + 1].client == blocks[i].client) continue;
      blocks[j++] = blocks[i];
    }
    blocks.resize(j);
  }
  std::erase_if(blocks, [](const RefBlock& b) { return b.begin == b.end; });
  // Empty ranges change nothing.
  for (auto& [client, ranges] : out.deletes.clients) {
    std::size_t j = 0;
    for (const DeleteRange& r : ranges)
      if (r.len != 0) ranges[j++] = r;
    ranges.truncate(j);
  }
  return out;
}

// ---------------------------------------------------------------- applying

namespace {

std::uint64_t end_of(const StructRef& r) { return r.id.clock + r.length; }

// Drops the first `n` elements of an opaque content.
void drop_front(StructRef& r, std::uint64_t n) {
  if (!r.opaque) return;
  auto o = std::make_shared<Opaque>(*r.opaque);
  if (r.content == ContentKind::String) {
    o->text = split_utf16(o->text, n);
  } else {
    o->json.erase(o->json.begin(), o->json.begin() + static_cast<std::ptrdiff_t>(n));
  }
  r.opaque = std::move(o);
}

void slice(StructRef& r, std::uint64_t diff) {
  slice_ref(r, diff);
  // Merged into a document's pending structs, the slice is read again
  // later: with an origin, it has no parent of its own then.
  r.has_parent_name = r.has_parent_id = r.has_parent_sub = false;
  r.names.clear();
  r.name_length = 0;
}

StructRef skip(std::uint64_t client, std::uint64_t clock, std::uint64_t length) {
  StructRef r;
  r.kind = StructRef::Kind::Skip;
  r.id = Id{client, clock};
  r.length = length;
  return r;
}

}  // namespace

// The part of `r` from `diff` on, as Yjs slices a struct of an update: an
// item keeps its parent and key.
void slice_ref(StructRef& r, std::uint64_t diff) {
  if (r.kind == StructRef::Kind::Item) {
    r.has_origin = true;
    r.origin = Id{r.id.client, r.id.clock + diff - 1};
    if (r.content == ContentKind::Any) r.values.erase_front(diff);
    else drop_front(r, diff);
  }
  r.id.clock += diff;
  r.length -= diff;
}

// Merges lists of structs as Yjs merges updates: each list is read in its
// order (an update's order: highest client first, then by clock); the list
// whose next struct comes first (highest client, then lowest clock; a tie
// keeps the order of the previous round) is read on, what is already
// written is dropped from the others, overlaps are sliced (by `cut`) and
// gaps become skips. Ranges of one kind merge; items never do.
void merge_struct_lists(std::vector<std::vector<StructRef>> lists, void (*cut)(StructRef&, std::uint64_t),
                        const std::function<void(StructRef&&)>& write) {
  struct Reader {
    std::vector<StructRef> refs;
    std::size_t i = 0;
    StructRef* cur() { return i < refs.size() ? &refs[i] : nullptr; }
  };
  std::vector<Reader> readers;
  readers.reserve(lists.size());
  for (auto& l : lists) {
    std::erase_if(l, [](const StructRef& r) { return r.kind == StructRef::Kind::Skip; });
    readers.push_back(Reader{std::move(l)});
  }
  std::vector<Reader*> order;
  for (auto& r : readers) order.push_back(&r);
  std::optional<StructRef> w;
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
          else cut(*curr, diff);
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
}

namespace {

// The pending structs of a document merged with newer ones, as Yjs merges
// the two updates that hold them.
std::map<std::uint64_t, std::vector<StructRef>> merge_pending(std::map<std::uint64_t, std::vector<StructRef>> older,
                                                              std::map<std::uint64_t, std::vector<StructRef>> newer) {
  auto flatten = [](std::map<std::uint64_t, std::vector<StructRef>>& m) {
    std::vector<StructRef> refs;
    for (auto it = m.rbegin(); it != m.rend(); ++it)
      for (auto& ref : it->second) refs.push_back(std::move(ref));
    return refs;
  };
  std::vector<std::vector<StructRef>> lists;
  lists.push_back(flatten(older));
  lists.push_back(flatten(newer));
  std::map<std::uint64_t, std::vector<StructRef>> out;
  merge_struct_lists(std::move(lists), slice, [&](StructRef&& r) { out[r.id.client].push_back(std::move(r)); });
  return out;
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
    if (r.content == ContentKind::Any) r.values.erase_front(offset);
    else drop_front(r, offset);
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
    bool gone = false;
  };
  // One queue per client, by ascending client.
  std::vector<Queue> queues;
  queues.reserve(update.blocks.size());
  for (const RefBlock& b : update.blocks)
    queues.push_back(Queue{b.client, update.refs.data() + b.begin, b.end - b.begin});
  ClientIndex by_client;
  by_client.reserve(queues.size());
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
  auto update_missing = [&](std::uint64_t client, std::uint64_t clock) {
    auto [it, fresh] = rest.missing.try_emplace(client, clock);
    if (!fresh && it->second > clock) it->second = clock;
  };
  Queue* cur = next_target();
  if (cur == nullptr) return;
  std::vector<StructRef*> stack;
  StructRef* head = &cur->refs[cur->i++];
  auto add_stack_to_rest = [&]() {
    for (StructRef* s : stack) {
      std::uint64_t client = s->id.client;
      Queue* q = find_queue(client);
      if (q != nullptr && !q->gone) {
        Queue& queue = *q;
        queue.i--;
        auto& out = rest.structs[client];
        for (std::size_t k = queue.i; k < queue.n; ++k) out.push_back(std::move(queue.refs[k]));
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
}

std::optional<DeleteSet> DocImpl::apply_delete_set(const DeleteSet& ds) {
  DeleteSet unapplied;
  for (const auto& [id, dels] : ds.clients) {
    ClientStructs* c = find_client(id);
    if (c == nullptr || c->structs.empty()) {
      // Nothing of the client is here yet: all of it waits.
      unapplied.append_new(id, dels);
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
  // Kept sorted, as every use of it wants it.
  if (pending_ds) pending_ds->sort_and_merge();
  if (retry) {
    ParsedUpdate again;
    for (auto& [client, refs] : pending->structs) {
      RefBlock block{client, again.refs.size(), again.refs.size() + refs.size()};
      for (auto& r : refs) again.refs.push_back(std::move(r));
      again.blocks.push_back(block);
    }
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
  if (!pending && !pending_ds) {
    write_structs(e, from);
    write_delete_set(e, delete_set_of_store());
    return e.take();
  }
  // Structs and deletes still waiting for their dependencies go along, as
  // Yjs merges them in: after the client's own structs, gaps as skips.
  std::map<std::uint64_t, bool> all;
  for (const StructsFrom& f : from) all[f.client] = true;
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
      const ClientStructs& c = *find_client(client);
      std::uint64_t clock = std::max(floor, c.structs.front().clock);
      std::size_t start = find_index(c, clock);
      first_clock = clock;
      started = true;
      const Item& first = items[c.structs[start].item];
      write_item(block, first, clock - first.id.clock, true);
      ++count;
      for (std::size_t k = start + 1; k < c.structs.size(); ++k, ++count)
        write_item(block, items[c.structs[k].item], 0, true);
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
          write_ref(block, r, offset, false);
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
  if (pending_ds && ds.empty()) {
    write_delete_set(e, *pending_ds);
  } else {
    if (pending_ds) ds = DeleteSet::merge(ds, *pending_ds);
    write_delete_set(e, ds);
  }
  return e.take();
}

}  // namespace tolvarine::crdt::detail
