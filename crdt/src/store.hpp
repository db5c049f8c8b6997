#pragma once
// The struct store of a document: every item (a value under a key, or a
// peer's opaque content, possibly deleted) and every garbage-collected
// range, per client in clock order, as Yjs keeps them.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "delete_set.hpp"
#include "key_table.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt::detail {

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

// Content references of the wire format. Maps of this document hold Binary
// and Any; the others come from peers that use texts, arrays, rich text,
// nested types or sub-documents, and are kept as they came (opaque).
enum class ContentKind : std::uint8_t {
  Deleted = 1,
  Json = 2,
  Binary = 3,
  String = 4,
  Embed = 5,
  Format = 6,
  Type = 7,
  Any = 8,
  Doc = 9
};

// The content of an opaque item, in the form its encoding is written from.
struct Opaque {
  // String: the text (its length counts UTF-16 code units); Embed: JSON
  // text; Format: the value's JSON text; Type: the XML element or hook name;
  // Doc: the sub-document's guid.
  std::string text;
  std::string key;                // Format: the attribute
  std::vector<std::string> json;  // Json: one JSON text (or "undefined") per element
  std::uint64_t type_ref = 0;     // Type: which shared type
  Value options;                  // Doc: the sub-document's options
  std::uint32_t branch = kNone;   // Type, once integrated: the branch it is
};

// Length of a text in UTF-16 code units.
std::uint64_t utf16_length(std::string_view text);
// Splits a text at a UTF-16 offset; a surrogate pair cut in two becomes two
// U+FFFD, as Yjs splits its strings. Answers the right part.
std::string split_utf16(std::string& text, std::uint64_t offset);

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
  std::uint32_t parent = kNone;  // branch
  std::uint32_t key = kNone;     // key within the branch; kNone: an element of its sequence
  Values values;                 // Binary: one byte buffer; Any: the values
  std::unique_ptr<Opaque> opaque;

  Id last_id() const { return Id{id.client, id.clock + length - 1}; }
  // Content a map of this document shows as a value.
  bool visible() const { return !deleted && (content == ContentKind::Binary || content == ContentKind::Any); }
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
  std::uint32_t start = kNone;         // first element of the sequence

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
  bool has_parent_id = false;
  Id parent_id;
  bool has_parent_sub = false;
  std::string parent_sub;
  ContentKind content = ContentKind::Deleted;
  Values values;
  std::shared_ptr<Opaque> opaque;  // shared: a parsed update may be applied more than once
};

struct ParsedUpdate {
  std::map<std::uint64_t, std::vector<StructRef>> structs;
  DeleteSet deletes;
};

// An update read struct by struct in the order it holds them, for the
// update utilities (which work without a document).
struct StructBlock {
  std::uint64_t client;
  std::vector<StructRef> refs;
};
struct UpdateParts {
  std::vector<StructBlock> blocks;
  DeleteSet deletes;
};
Result<UpdateParts> read_update_parts(std::span<const std::uint8_t> bytes, bool structs_only = false);
Result<ParsedUpdate> parse_update(std::span<const std::uint8_t> bytes);
void slice_ref(StructRef& r, std::uint64_t diff);
void merge_struct_lists(std::vector<std::vector<StructRef>> lists, void (*cut)(StructRef&, std::uint64_t),
                        const std::function<void(StructRef&&)>& write);
void write_ref(class Encoder& e, const StructRef& r, std::uint64_t offset, bool keep_key_bit);
// A JSON text as JavaScript's JSON.stringify(JSON.parse(text)) gives it,
// or none when it is not JSON.
std::optional<std::string> normalize_json(std::string_view text);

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
  std::vector<std::pair<std::uint32_t, std::uint32_t>> changed_keys;  // (root, key), first change first
  std::unordered_set<std::uint64_t> changed_seen;
  void changed(std::uint32_t root, std::uint32_t key) {
    if (std::find(changed_roots.begin(), changed_roots.end(), root) == changed_roots.end())
      changed_roots.push_back(root);
    if (key != kNone && changed_seen.insert(std::uint64_t{root} << 32 | key).second)
      changed_keys.emplace_back(root, key);
  }
  std::uint64_t before(std::uint64_t client) const {
    auto it = before_state.find(client);
    return it == before_state.end() ? ~std::uint64_t{0} : it->second;
  }
};

// What a commit hands on.
struct CommitResult {
  std::optional<Bytes> update;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> changed_keys;
};

struct DocImpl {
  ClientId client_id = 0;
  std::deque<Item> items;
  std::vector<std::uint32_t> free_items;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> clients;
  std::vector<std::uint64_t> client_order;                     // clients in the order they first appeared
  std::unordered_map<std::uint64_t, std::size_t> client_rank;  // client -> position in client_order
  std::deque<Branch> branches;
  KeyTable root_names;  // root name -> index in root_branch
  std::vector<std::uint32_t> root_branch;
  std::optional<Pending> pending;
  std::optional<DeleteSet> pending_ds;
  std::optional<TxnState> txn;
  std::vector<UndoHook*> undo_hooks;
  std::uint64_t commits = 0;  // transactions that changed the document
  std::uint32_t serial = 0;   // of the open transaction, for Branch::marked
  // Marks of integration, per item: (round, conflict set) last entered.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> marks;
  std::uint32_t mark_round = 0, mark_conflict = 0;

  Item& at(std::uint32_t i) { return items[i]; }
  std::uint32_t alloc();
  void release(std::uint32_t i);
  std::uint32_t root(std::string_view name);
  std::uint32_t find_root(std::string_view name) const;
  bool is_root(std::uint32_t branch) const { return branches[branch].item == kNone; }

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

  // Notes a change of a root map's key (kNone: of its sequence).
  void changed(std::uint32_t root, std::uint32_t key);
  void add_struct(std::uint32_t i);
  void integrate(std::uint32_t i, std::uint64_t offset);
  void delete_item(std::uint32_t i);
  void gc_item(std::uint32_t i);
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
  CommitResult commit(bool want_update);
  bool try_merge_with_lefts(std::vector<std::uint32_t>& structs, std::size_t pos, std::size_t& merged);
};

ClientId random_client_id();

// Whether this thread holds a transaction of the document (a write
// transaction only, with `writer_only`).
bool holds_transaction(const Doc* doc, bool writer_only);

}  // namespace tolvarine::crdt::detail
