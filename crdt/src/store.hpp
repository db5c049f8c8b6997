#pragma once
// The struct store of a document: every item (a value under a key, possibly
// deleted) and every garbage-collected range, per client in clock order, as
// Yjs keeps them.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt::detail {

struct Id {
  std::uint64_t client = 0;
  std::uint64_t clock = 0;
  bool operator==(const Id&) const = default;
};

constexpr std::uint32_t kNone = 0xffffffffu;

// The values of one item: nearly always exactly one, kept inline.
class Values {
 public:
  bool empty() const { return n_ == 0; }
  std::size_t size() const { return n_; }
  Value& operator[](std::size_t i) { return n_ == 1 ? one_ : many_[i]; }
  const Value& operator[](std::size_t i) const { return n_ == 1 ? one_ : many_[i]; }
  const Value& front() const { return (*this)[0]; }
  const Value& back() const { return (*this)[n_ - 1]; }
  void reserve(std::size_t n) {
    if (n > 1) many_.reserve(n);
  }
  void push_back(Value v) {
    if (n_ == 0) {
      one_ = std::move(v);
    } else {
      if (n_ == 1) {
        many_.insert(many_.begin(), std::move(one_));
        one_ = Value();
      }
      many_.push_back(std::move(v));
    }
    ++n_;
  }
  // Keeps the first `n` values and answers the others.
  Values split_off(std::size_t n) {
    Values tail;
    for (std::size_t i = n; i < n_; ++i) tail.push_back(std::move((*this)[i]));
    Values head;
    for (std::size_t i = 0; i < n; ++i) head.push_back(std::move((*this)[i]));
    *this = std::move(head);
    return tail;
  }
  void erase_front(std::size_t n) { *this = split_off(n); }
  void append(Values&& other) {
    for (std::size_t i = 0; i < other.n_; ++i) push_back(std::move(other[i]));
  }

 private:
  Value one_;
  std::vector<Value> many_;
  std::uint32_t n_ = 0;
};

// Texts with an index each, for keys and map names: open addressing over
// the stored hashes, so lookups by string_view allocate nothing.
class KeyTable {
 public:
  std::uint32_t find(std::string_view key) const {
    if (slots_.empty()) return kNone;
    std::uint64_t h = hash(key);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      std::uint32_t v = slots_[s];
      if (v == 0) return kNone;
      if (hashes_[v - 1] == static_cast<std::uint32_t>(h) && keys_[v - 1] == key) return v - 1;
    }
  }
  std::uint32_t intern(std::string_view key, bool& added) {
    added = false;
    std::uint32_t k = find(key);
    if (k != kNone) return k;
    added = true;
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    k = static_cast<std::uint32_t>(keys_.size());
    std::uint64_t h = hash(key);
    keys_.emplace_back(key);
    hashes_.push_back(static_cast<std::uint32_t>(h));
    place(h, k);
    return k;
  }
  const std::string& operator[](std::uint32_t i) const { return keys_[i]; }
  std::size_t size() const { return keys_.size(); }

 private:
  static std::uint64_t hash(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, then mixed
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
  }
  void place(std::uint64_t h, std::uint32_t k) {
    std::size_t mask = slots_.size() - 1;
    std::size_t s = h & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = k + 1;
  }
  void grow() {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
    std::size_t mask = slots_.size() - 1;
    for (std::uint32_t k = 0; k < keys_.size(); ++k) {
      std::size_t s = hashes_[k] & mask;
      while (slots_[s] != 0) s = (s + 1) & mask;
      slots_[s] = k + 1;
    }
  }
  std::vector<std::string> keys_;
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint32_t> slots_;
};

enum class ContentKind : std::uint8_t { Deleted = 1, Binary = 3, Any = 8 };

struct Item {
  Id id;
  std::uint64_t length = 0;
  Id origin, right_origin, redone;
  bool has_origin = false, has_right_origin = false, has_redone = false;
  bool gc = false;  // a garbage-collected range rather than an item
  bool deleted = false;
  bool keep = false;
  ContentKind content = ContentKind::Deleted;
  std::uint32_t left = kNone, right = kNone;
  std::uint32_t parent = kNone;  // root map
  std::uint32_t key = kNone;     // key within the root map
  Values values;                 // Binary: one byte buffer; Any: the values

  Id last_id() const { return Id{id.client, id.clock + length - 1}; }
};

struct DeleteRange {
  std::uint64_t clock, len;
};

// client -> ranges, clients in the order they were first added (which
// decides the order in which an undo re-creates items, as in Yjs); ranges
// sorted and merged where noted.
struct DeleteSet {
  std::vector<std::pair<std::uint64_t, std::vector<DeleteRange>>> clients;
  std::vector<DeleteRange>& of(std::uint64_t client) {
    for (auto& [c, dels] : clients)
      if (c == client) return dels;
    clients.emplace_back(client, std::vector<DeleteRange>{});
    return clients.back().second;
  }
  void add(std::uint64_t client, std::uint64_t clock, std::uint64_t len) { of(client).push_back({clock, len}); }
  void sort_and_merge();
  bool contains(const Id& id) const;  // needs sorted ranges
  bool empty() const { return clients.empty(); }
  static DeleteSet merge(const DeleteSet& a, const DeleteSet& b);
};

struct RootMap {
  std::string name;
  KeyTable keys;
  std::vector<std::uint32_t> current;  // per key: the newest item, or kNone

  std::uint32_t intern(std::string_view key) {
    bool added;
    std::uint32_t k = keys.intern(key, added);
    if (added) current.push_back(kNone);
    return k;
  }
  std::uint32_t find(std::string_view key) const { return keys.find(key); }
};

// A struct as read from an update, before integration.
struct StructRef {
  enum class Kind : std::uint8_t { Gc, Skip, Item } kind = Kind::Item;
  Id id;
  std::uint64_t length = 0;
  bool has_origin = false, has_right_origin = false;
  Id origin, right_origin;
  bool has_parent_name = false;
  std::string parent_name;
  bool has_parent_sub = false;
  std::string parent_sub;
  ContentKind content = ContentKind::Deleted;
  Values values;
};

struct ParsedUpdate {
  std::map<std::uint64_t, std::vector<StructRef>> structs;
  DeleteSet deletes;
};

struct Pending {
  std::map<std::uint64_t, std::vector<StructRef>> structs;
  std::map<std::uint64_t, std::uint64_t> missing;
};

class UndoHook {
 public:
  virtual ~UndoHook() = default;
  virtual void after_transaction(struct TxnState& txn) = 0;
};

struct TxnState {
  std::optional<std::string> origin;
  const void* undo_owner = nullptr;
  bool local = true;
  std::map<std::uint64_t, std::uint64_t> before_state;  // clients whose state changed
  DeleteSet delete_set;
  std::vector<Id> merge_structs;
  std::vector<std::uint32_t> changed_roots;
  void changed(std::uint32_t root) {
    if (std::find(changed_roots.begin(), changed_roots.end(), root) == changed_roots.end())
      changed_roots.push_back(root);
  }
};

struct DocImpl {
  ClientId client_id = 0;
  std::deque<Item> items;
  std::vector<std::uint32_t> free_items;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> clients;
  std::vector<std::uint64_t> client_order;  // clients in the order they first appeared
  std::deque<RootMap> roots;
  KeyTable root_names;
  std::optional<Pending> pending;
  std::optional<DeleteSet> pending_ds;
  std::optional<TxnState> txn;
  std::vector<UndoHook*> undo_hooks;
  std::vector<std::pair<std::uint64_t, Doc::UpdateObserver>> observers;
  std::uint64_t next_observer = 1;

  Item& at(std::uint32_t i) { return items[i]; }
  std::uint32_t alloc();
  void release(std::uint32_t i);
  std::uint32_t root(std::string_view name);

  std::uint64_t state(std::uint64_t client) const;
  StateVector state_vector() const;
  std::vector<std::uint32_t>* structs_of(std::uint64_t client);

  // Store lookups; the id must lie below the client's state.
  std::size_t find_index(const std::vector<std::uint32_t>& structs, std::uint64_t clock) const;
  std::uint32_t find(const Id& id);
  std::size_t find_index_clean_start(std::vector<std::uint32_t>& structs, std::uint64_t clock);
  std::uint32_t item_clean_start(const Id& id);
  std::uint32_t item_clean_end(const Id& id);
  std::uint32_t split(std::uint32_t left, std::uint64_t diff);

  void add_struct(std::uint32_t i);
  void integrate(std::uint32_t i, std::uint64_t offset);
  void delete_item(std::uint32_t i);
  void map_set(std::uint32_t root, std::string_view key, Value value);

  void iterate_deleted(const DeleteSet& ds, const std::function<void(std::uint32_t)>& f);

  // Update application.
  void apply(ParsedUpdate update);
  void integrate_structs(std::map<std::uint64_t, std::vector<StructRef>>& refs, Pending& rest);
  std::optional<std::uint64_t> missing_of(const StructRef& ref);
  void integrate_ref(StructRef& ref, std::uint64_t offset);
  std::optional<DeleteSet> apply_delete_set(const DeleteSet& ds);

  // Encoding.
  void write_structs(class Encoder& e, const std::map<std::uint64_t, std::uint64_t>& from) const;
  void write_item(class Encoder& e, const Item& item, std::uint64_t offset, bool as_decoded = false) const;
  static void write_delete_set(class Encoder& e, const DeleteSet& ds);
  DeleteSet delete_set_of_store() const;
  Bytes encode_state_as_update(const StateVector& since) const;

  // Commit.
  void begin(std::optional<std::string> origin, const void* undo_owner);
  std::optional<Bytes> commit();
  bool try_merge_with_lefts(std::vector<std::uint32_t>& structs, std::size_t pos, std::size_t& merged);
};

ClientId random_client_id();

}  // namespace tolvarine::crdt::detail
