// The update utilities, following the lazy struct reader and writer of
// Yjs's update functions: structs are written in blocks of one client, a
// new block starting whenever the client changes.

#include "tolvarine/crdt/updates.hpp"

#include "lib0.hpp"
#include "store.hpp"

namespace tolvarine::crdt {

namespace {

using detail::Encoder;
using detail::StructRef;

class BlockWriter {
 public:
  void write(const StructRef& r, std::uint64_t offset) {
    // Another client, or (from an update that gives a client twice) clocks
    // that go back: a block of its own.
    if (count_ > 0 && (client_ != r.id.client || r.id.clock + offset < next_clock_)) flush();
    if (count_ == 0) {
      client_ = r.id.client;
      first_clock_ = r.id.clock + offset;
    } else if (r.id.clock + offset > next_clock_) {
      // A gap (again only from a client given twice) becomes a skip, so
      // that the structs keep their clocks.
      block_.byte(10);
      block_.var_uint(r.id.clock + offset - next_clock_);
      ++count_;
    }
    detail::write_ref(block_, r, offset, true);
    next_clock_ = r.id.clock + r.length;
    ++count_;
  }
  // The structs, then the given delete set.
  Bytes finish(const detail::DeleteSet& ds) {
    flush();
    Encoder e;
    e.var_uint(blocks_);
    auto& b = out_.bytes();
    e.raw(b.data(), b.size());
    detail::DocImpl::write_delete_set(e, ds);
    return e.take();
  }

 private:
  void flush() {
    if (count_ == 0) return;
    out_.var_uint(count_);
    out_.var_uint(client_);
    out_.var_uint(first_clock_);
    auto& b = block_.bytes();
    out_.raw(b.data(), b.size());
    block_ = Encoder();
    count_ = 0;
    ++blocks_;
  }
  Encoder out_, block_;
  std::uint64_t client_ = 0, first_clock_ = 0, next_clock_ = 0, count_ = 0, blocks_ = 0;
};

}  // namespace

Result<Bytes> merge_updates_v1(std::span<const Bytes> updates) {
  if (updates.size() == 1) return updates.front();
  std::vector<std::vector<StructRef>> lists;
  std::vector<detail::DeleteSet> deletes;
  for (const auto& u : updates) {
    auto parts = detail::read_update_parts(u);
    if (!parts) return unexpected(parts.error());
    lists.push_back(std::move(parts->refs));
    deletes.push_back(std::move(parts->deletes));
  }
  BlockWriter w;
  detail::merge_struct_lists(std::move(lists), detail::slice_ref, [&](StructRef&& r) { w.write(r, 0); });
  // Clients in the order they first appear, each with the ranges of every
  // update in turn.
  detail::DeleteSet ds;
  for (const auto& d : deletes) {
    for (const auto& [client, ranges] : d.clients) {
      ds.of(client).append(ranges.begin(), ranges.end());
    }
  }
  ds.sort_and_merge();
  return w.finish(ds);
}

Result<Bytes> diff_update_v1(std::span<const std::uint8_t> update, const StateVector& since) {
  auto parts = detail::read_update_parts(update);
  if (!parts) return unexpected(parts.error());
  std::vector<StructRef> refs = std::move(parts->refs);
  BlockWriter w;
  for (std::size_t i = 0; i < refs.size();) {
    const StructRef& cur = refs[i];
    std::uint64_t client = cur.id.client;
    std::uint64_t known = since.get(client);
    if (cur.kind == StructRef::Kind::Skip) {
      ++i;  // a diff never starts with a skip
      continue;
    }
    if (cur.id.clock + cur.length > known) {
      w.write(cur, known > cur.id.clock ? known - cur.id.clock : 0);
      for (++i; i < refs.size() && refs[i].id.client == client; ++i) w.write(refs[i], 0);
    } else {
      while (i < refs.size() && refs[i].id.client == client && refs[i].id.clock + refs[i].length <= known) ++i;
    }
  }
  return w.finish(parts->deletes);
}

Result<Bytes> diff_update_v1(std::span<const std::uint8_t> update, std::span<const std::uint8_t> encoded_since) {
  auto since = StateVector::decode_v1(encoded_since);
  if (!since) return unexpected(since.error());
  return diff_update_v1(update, *since);
}

Result<Bytes> encode_state_vector_from_update_v1(std::span<const std::uint8_t> update) {
  auto parts = detail::read_update_parts(update, true);
  if (!parts) return unexpected(parts.error());
  std::vector<StructRef> refs = std::move(parts->refs);
  Encoder pairs;
  std::uint64_t size = 0;
  if (!refs.empty()) {
    std::uint64_t client = refs[0].id.client;
    bool stop = refs[0].id.clock != 0;  // must start at 0
    std::uint64_t clock = stop ? 0 : refs[0].id.clock + refs[0].length;
    auto emit = [&] {
      if (clock == 0) return;
      ++size;
      pairs.var_uint(client);
      pairs.var_uint(clock);
    };
    for (const auto& r : refs) {
      if (r.id.client != client) {
        emit();
        client = r.id.client;
        clock = 0;
        stop = r.id.clock != 0;
      }
      if (r.kind == StructRef::Kind::Skip) stop = true;
      if (!stop) clock = r.id.clock + r.length;
    }
    emit();
  }
  Encoder e;
  e.var_uint(size);
  auto& b = pairs.bytes();
  e.raw(b.data(), b.size());
  return e.take();
}

}  // namespace tolvarine::crdt
