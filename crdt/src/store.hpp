#pragma once
// The struct store of a document: every item (a value under a key, or a
// peer's opaque content, possibly deleted) and every garbage-collected
// range, per client in clock order, as Yjs keeps them.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chunk_memory.hpp"
#include "client_index.hpp"
#include "content.hpp"
#include "delete_set.hpp"
#include "key_table.hpp"
#include "tolvarine/base/inline_vector.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/crdt/document.hpp"
#include "update_parts.hpp"

namespace tolvarine::crdt::detail {

struct Item {
  Id id;
  std::uint64_t length = 0;
  Id origin, right_origin;
  bool has_origin = false, has_right_origin = false;
  bool has_redone = false;  // re-created by an undo: DocImpl::redone holds by what
  bool gc = false;          // a garbage-collected range rather than an item
  bool deleted = false;
  bool keep = false;
  ContentKind content = ContentKind::Deleted;
  std::uint32_t left = kNone, right = kNone;
  std::uint32_t parent = kNone;  // branch
  std::uint32_t key = kNone;     // key within the branch; kNone: an element of its sequence
  Values values;                 // Binary: one byte buffer; Any: the values; Json under a key: the parsed values
  std::unique_ptr<Opaque> opaque;

  Id last_id() const { return Id{id.client, id.clock + length - 1}; }
  // Content a map shows as a value: this document's, and a peer's legacy
  // JSON content under a key, as Yjs shows it.
  bool visible() const {
    return !deleted && (content == ContentKind::Binary || content == ContentKind::Any ||
                        (content == ContentKind::Json && !values.empty()));
  }
};

// Items by index, in chunks that never move: an index, and a reference,
// stays valid while items are added. Each chunk holds twice the items of
// the one before, so a large document's items lie in a few long runs of
// memory, which ask the system for huge pages (see chunk_memory.hpp): one
// first touch then maps 2 MiB instead of 4 KiB.
class ItemPool {
 public:
  ItemPool() = default;
  ItemPool(const ItemPool&) = delete;
  ItemPool& operator=(const ItemPool&) = delete;
  ~ItemPool() {
    for_each([](Item& x) { x.~Item(); });
    for (unsigned c = 0; c < chunks_.size(); ++c) release_chunk(chunks_[c], chunk_bytes(c));
  }

  Item& operator[](std::uint32_t i) { return *slot(i); }
  const Item& operator[](std::uint32_t i) const { return *const_cast<ItemPool*>(this)->slot(i); }
  std::size_t size() const { return size_; }
  // A new default item at the end; answers its index.
  std::uint32_t add() {
    auto i = static_cast<std::uint32_t>(size_);
    if (i == capacity_) {
      auto c = static_cast<unsigned>(chunks_.size());
      chunks_.push_back(static_cast<Item*>(take_chunk(chunk_bytes(c))));
      capacity_ += kFirst << c;
    }
    new (slot(i)) Item();
    ++size_;
    return i;
  }
  template <class F>
  void for_each(F f) {
    std::size_t left = size_;
    for (unsigned c = 0; c < chunks_.size() && left > 0; ++c) {
      std::size_t n = std::min(left, kFirst << c);
      for (std::size_t j = 0; j < n; ++j) f(chunks_[c][j]);
      left -= n;
    }
  }

 private:
  static constexpr unsigned kFirstShift = 9;
  static constexpr std::size_t kFirst = std::size_t{1} << kFirstShift;  // items of the first chunk
  static std::size_t chunk_bytes(unsigned c) { return (kFirst << c) * sizeof(Item); }
  // Chunk c starts at index kFirst * (2^c - 1).
  Item* slot(std::uint32_t i) {
    std::uint32_t q = (i >> kFirstShift) + 1;
    auto c = static_cast<unsigned>(std::bit_width(q) - 1);
    return chunks_[c] + (i - ((std::uint32_t{1} << c) - 1) * kFirst);
  }
  std::vector<Item*> chunks_;
  std::size_t size_ = 0, capacity_ = 0;
};

// Where a struct of a client starts, and which item it is.
struct StructEntry {
  std::uint64_t clock;
  std::uint32_t item;
};

// The structs of one client, in clock order, and what the open transaction
// did to it.
struct ClientStructs {
  std::uint64_t client = 0;
  std::uint64_t state = 0;     // the clock after the last struct
  std::uint64_t before = 0;    // the state when the open transaction first added a struct
  std::uint32_t added_in = 0;  // that transaction's serial (0: none)
  base::InlineVector<StructEntry> structs;
};

// A shared type: a root map of the document, or a type nested in an item
// of a peer's (kept, never shown). Its entries under keys, and its sequence
// of elements (used only by peers' texts and arrays).
struct Branch {
  std::string name;            // roots only
  std::uint32_t item = kNone;  // nested: the item that holds it
  bool valid_name = true;      // a root whose name may be written
  KeyTable keys;
  std::vector<std::uint32_t> current;  // per key: the newest item, or kNone
  std::vector<std::uint32_t> marked;   // per key: the last transaction that listed it as changed
  std::uint32_t changed_in = 0;        // the last transaction that listed the branch as changed
  std::uint32_t start = kNone;         // first element of the sequence

  std::uint32_t intern(std::string_view key) {
    bool added;
    std::uint32_t k = keys.intern(key, added);
    if (added) current.push_back(kNone);
    return k;
  }
  std::uint32_t find(std::string_view key) const { return keys.find(key); }
};

// Structs of received updates that wait for structs not received yet.
struct Pending {
  // One block per client, by ascending client, as a parsed update holds
  // them (its delete set stays empty).
  ParsedUpdate structs;
  // Per client waited for, by ascending client: the lowest clock missing.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> missing;
};

class UndoHook {
 public:
  virtual ~UndoHook() = default;
  virtual void after_transaction(struct TxnState& txn) = 0;
};

// Empties a list; it keeps its room when that is small.
template <class V>
void empty_out(V& v) {
  if (v.capacity() > 1024) v = {};
  v.clear();
}

struct TxnState {
  std::optional<std::string> origin;
  const void* undo_owner = nullptr;
  bool local = true;
  // Clients (positions in DocImpl::clients) the transaction added structs
  // to, in the order it first did; each keeps its state from before.
  std::vector<std::uint32_t> added;
  DeleteSet delete_set;
  std::vector<Id> merge_structs;
  std::vector<std::uint32_t> changed_roots;
  // Nested types (branches) the transaction changed that it found, not
  // deleted, from before it.
  std::vector<std::uint32_t> changed_types;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> changed_keys;  // (root, key), first change first

  // Ready for the next transaction, keeping the room of small lists.
  void clear() {
    origin.reset();
    undo_owner = nullptr;
    local = true;
    empty_out(added);
    delete_set.clear();
    empty_out(merge_structs);
    empty_out(changed_roots);
    empty_out(changed_types);
    empty_out(changed_keys);
  }
};

// Sorts by descending client (`client_of` answers an element's), the
// order in which updates list clients. Long lists go by radix, a byte of
// the client at a time (bytes all elements share skipped).
template <class T, class ClientOf>
void sort_by_descending_client(std::vector<T>& v, ClientOf client_of) {
  auto later = [&](const T& a, const T& b) { return client_of(a) > client_of(b); };
  if (std::is_sorted(v.begin(), v.end(), later)) return;
  if (v.size() < 512) {
    std::sort(v.begin(), v.end(), later);
    return;
  }
  std::vector<T> out(v.size());
  for (unsigned shift = 0; shift < 64; shift += 8) {
    std::size_t at[257] = {};
    for (const T& e : v) ++at[256 - ((client_of(e) >> shift) & 0xff)];
    if (std::find(std::begin(at) + 1, std::end(at), v.size()) != std::end(at)) continue;
    for (std::size_t d = 1; d < 257; ++d) at[d] += at[d - 1];
    for (const T& e : v) out[at[255 - ((client_of(e) >> shift) & 0xff)]++] = e;
    v.swap(out);
  }
}

// Where an update starts for a client of the store: the client, its
// position in DocImpl::clients, and the first clock.
struct StructsFrom {
  std::uint64_t client;
  std::uint32_t pos;
  std::uint64_t clock;
};
inline void sort_descending(std::vector<StructsFrom>& v) {
  sort_by_descending_client(v, [](const StructsFrom& f) { return f.client; });
}

struct DocImpl {
  ClientId client_id = 0;
  ItemPool items;
  std::vector<std::uint32_t> free_items;
  // Per item that an undo re-created (Item::has_redone): the item that did.
  std::unordered_map<std::uint32_t, Id> redone;
  std::vector<ClientStructs> clients;  // in the order they first appeared
  ClientIndex client_index;            // client -> position in `clients`
  struct Recent {
    std::uint64_t id = 0;
    std::uint32_t pos = 0;  // 1 + the position; 0: none
  };
  Recent recent_clients[2];  // see find_client
  std::deque<Branch> branches;
  KeyTable root_names;  // root name -> index in root_branch
  std::vector<std::uint32_t> root_branch;
  std::optional<Pending> pending;
  std::optional<DeleteSet> pending_ds;
  // The open transaction, if any (`txn` points to `txn_state` then).
  TxnState* txn = nullptr;
  TxnState txn_state;
  std::vector<UndoHook*> undo_hooks;
  std::uint64_t commits = 0;  // transactions that changed the document
  std::uint32_t serial = 0;   // of the open transaction, for Branch's marks and ClientStructs::added_in
  // Integration marks, per item: the round and the conflict set it last
  // entered. Made on the first conflict, so a document that only ever
  // adds to keys of its own keeps none.
  struct Mark {
    std::uint32_t round = 0, conflict = 0;
  };
  std::vector<Mark> marks;
  std::uint32_t mark_round = 0, mark_conflict = 0;
  // Lists a commit works with, kept for the next one.
  struct {
    std::vector<ClientStructs*> deleted_in;
    std::vector<StructsFrom> from;
  } commit_scratch;

  Item& at(std::uint32_t i) { return items[i]; }
  std::uint32_t alloc();
  void release(std::uint32_t i);
  std::uint32_t root(std::string_view name);
  std::uint32_t find_root(std::string_view name) const;
  bool is_root(std::uint32_t branch) const { return branches[branch].item == kNone; }

  // A writer's lookup, which remembers the last two clients found (a
  // struct and what it refers to come in turns). Readers, which may run
  // side by side, use the const one.
  ClientStructs* find_client(std::uint64_t id) {
    if (recent_clients[0].pos != 0 && recent_clients[0].id == id) return &clients[recent_clients[0].pos - 1];
    if (recent_clients[1].pos != 0 && recent_clients[1].id == id) {
      std::swap(recent_clients[0], recent_clients[1]);
      return &clients[recent_clients[0].pos - 1];
    }
    auto pos = client_index.find(id);
    if (!pos) return nullptr;
    recent_clients[1] = recent_clients[0];
    recent_clients[0] = Recent{id, static_cast<std::uint32_t>(*pos + 1)};
    return &clients[*pos];
  }
  const ClientStructs* find_client(std::uint64_t id) const {
    auto pos = client_index.find(id);
    return pos ? &clients[*pos] : nullptr;
  }
  // The client's structs; the client must have some.
  ClientStructs& structs_of(std::uint64_t id) { return *find_client(id); }
  std::uint64_t state(std::uint64_t id) const {
    const ClientStructs* c = find_client(id);
    return c == nullptr ? 0 : c->state;
  }
  std::uint64_t state(std::uint64_t id) {
    const ClientStructs* c = find_client(id);
    return c == nullptr ? 0 : c->state;
  }
  StateVector state_vector() const;
  // The state of a client before the open transaction added to it (none:
  // ~0, and the same when it added nothing).
  std::uint64_t before(std::uint64_t id) {
    const ClientStructs* c = find_client(id);
    return c != nullptr && c->added_in == serial ? c->before : ~std::uint64_t{0};
  }

  // Store lookups; the id must lie below the client's state.
  static std::size_t find_index(const ClientStructs& c, std::uint64_t clock);
  std::uint32_t find(const Id& id);
  std::size_t find_index_clean_start(ClientStructs& c, std::uint64_t clock);
  std::uint32_t item_clean_start(const Id& id);
  std::uint32_t item_clean_end(const Id& id);
  std::uint32_t split(std::uint32_t left, std::uint64_t diff);

  // Notes a change of a root map's key (kNone: of its sequence).
  void changed(std::uint32_t root, std::uint32_t key);
  // Notes a change of a nested type (for the undo managers' scopes).
  void changed_type(std::uint32_t branch);
  void add_struct(std::uint32_t i);
  void integrate(std::uint32_t i);
  void delete_item(std::uint32_t i);
  // Marks the item deleted and notes it; false when it was already.
  bool mark_deleted(Item& it);
  void gc_item(std::uint32_t i);
  void map_set(std::uint32_t root, std::string_view key, Value value);

  void iterate_deleted(const DeleteSet& ds, const std::function<void(std::uint32_t)>& f);

  // Update application.
  void apply(ParsedUpdate update);
  void integrate_structs(ParsedUpdate& refs, Pending& rest);
  std::optional<std::uint64_t> missing_of(const StructRef& ref);
  void integrate_ref(StructRef& ref, std::uint64_t offset);
  std::optional<DeleteSet> apply_delete_set(DeleteSet ds);

  // Encoding. `from`: (client, clock) by descending client (as
  // sort_descending leaves them), each below the client's state.
  void write_structs(class Encoder& e, const std::vector<StructsFrom>& from) const;
  void write_item(class Encoder& e, const Item& item, std::uint64_t offset, bool as_decoded = false) const;
  static void write_delete_set(class Encoder& e, const DeleteSet& ds);
  DeleteSet delete_set_of_store() const;
  Bytes encode_state_as_update(const StateVector& since) const;

  // Transactions.
  void begin(std::optional<std::string> origin, const void* undo_owner);
  // Ends the open transaction's changes; answers its update when one is
  // wanted and it changed the document. The transaction stays open (for
  // its changed keys) until `end`.
  std::optional<Bytes> commit(bool want_update);
  void end() {
    txn->clear();
    txn = nullptr;
  }
  bool try_merge_with_lefts(ClientStructs& c, std::size_t pos, std::size_t& merged);
};

ClientId random_client_id();

// Whether this thread holds a transaction of the document (a write
// transaction only, with `writer_only`).
bool holds_transaction(const Doc* doc, bool writer_only);

}  // namespace tolvarine::crdt::detail
