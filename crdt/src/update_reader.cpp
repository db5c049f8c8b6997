// Reading updates in the Yjs version 1 layout:
//   structs:  count of clients; per client: count of structs, client, first
//             clock, then the structs (info byte, ids, parent, content)
//   deletes:  count of clients; per client: client, count, (clock, length)*

#include <algorithm>
#include <functional>

#include "json_text.hpp"
#include "lib0.hpp"
#include "update_parts.hpp"

namespace tolvarine::crdt::detail {

namespace {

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
  // Each client takes three bytes at least.
  blocks.reserve(std::min<std::uint64_t>(ds_clients, d.remaining() / 3));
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
  // place it first took. Clients in a strict order (as Yjs writes them) are
  // each given once.
  auto strictly = [&](auto before) {
    for (std::size_t i = 1; i < blocks.size(); ++i)
      if (!before(blocks[i - 1].first, blocks[i].first)) return false;
    return true;
  };
  if (strictly(std::greater<>()) || strictly(std::less<>())) return out;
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

}  // namespace tolvarine::crdt::detail
