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
  std::vector<Value> values;     // Binary: one byte buffer; Any: the values

  Id last_id() const { return Id{id.client, id.clock + length - 1}; }
};

struct DeleteRange {
  std::uint64_t clock, len;
};

// client -> ranges; sorted and merged where noted.
struct DeleteSet {
  std::map<std::uint64_t, std::vector<DeleteRange>> clients;
  void add(std::uint64_t client, std::uint64_t clock, std::uint64_t len) { clients[client].push_back({clock, len}); }
  void sort_and_merge();
  bool contains(const Id& id) const;  // needs sorted ranges
  bool empty() const { return clients.empty(); }
  static DeleteSet merge(const DeleteSet& a, const DeleteSet& b);
};

struct RootMap {
  std::string name;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>> key_index;
  std::vector<std::string> keys;
  std::vector<std::uint32_t> current;  // per key: the newest item, or kNone

  std::uint32_t intern(std::string_view key);
  std::uint32_t find(std::string_view key) const {
    auto it = key_index.find(key);
    return it == key_index.end() ? kNone : it->second;
  }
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
  std::vector<Value> values;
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
    if (std::find(changed_roots.begin(), changed_roots.end(), root) == changed_roots.end()) changed_roots.push_back(root);
  }
};

struct DocImpl {
  ClientId client_id = 0;
  std::deque<Item> items;
  std::vector<std::uint32_t> free_items;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> clients;
  std::vector<RootMap> roots;
  std::unordered_map<std::string, std::uint32_t, RootMap::KeyHash, std::equal_to<>> root_index;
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
  void write_item(class Encoder& e, const Item& item, std::uint64_t offset) const;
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
