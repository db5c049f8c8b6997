#pragma once
// A collaborative document of shared root maps that speaks the Yjs binary
// update format version 1 byte for byte.
//
// Transactions: any number of read transactions, or one write transaction,
// at a time. `read`/`write` wait for the lock; `try_read`/`try_write` answer
// nothing when it is taken. A transaction holds the lock until it is
// committed or destroyed, and stays on the thread that opened it. Opening a
// write transaction, or a read transaction while a write transaction is
// open, on a thread that already holds a transaction of the same document is
// a programming error that stops the program; the try_ forms answer nothing
// instead. Another read transaction of a thread that holds one goes in at
// once.
//
// The lock is fair: a waiting writer holds off the readers that come after
// it (`try_read` answers nothing then), and readers that waited for a
// writer go in before the next one; writers go in the order they came. So
// no stream of readers or writers keeps the other side waiting.
//
// Texts (keys, map names, text values) are UTF-8: a local write of any other
// is refused, and so is a remote update that holds one, as Yjs refuses it.
// Content of a peer's that the maps do not show (texts, arrays, rich text,
// nested types, sub-documents) is kept, merged and written back as Yjs does,
// but never shown as a map value. A peer's legacy JSON content under a key
// is that key's value, as Yjs shows it: the value JSON.parse gives.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/crdt/value.hpp"

namespace tolvarine::crdt {

using ClientId = std::uint64_t;

namespace detail {
class DocLock;
struct DocImpl;
struct Observers;
struct UndoState;
}  // namespace detail

class Doc;
class Transaction;
class WriteTransaction;
class UndoManager;

// The clock each client has reached: the next clock expected from it.
class StateVector {
 public:
  std::uint64_t get(ClientId client) const;
  void set(ClientId client, std::uint64_t clock) { clocks_[client] = clock; }
  const std::map<ClientId, std::uint64_t>& entries() const { return clocks_; }
  bool empty() const { return clocks_.empty(); }

  // LEB128 count, then (client, clock) pairs, highest client first.
  Bytes encode_v1() const;
  static Result<StateVector> decode_v1(std::span<const std::uint8_t> bytes);

  bool operator==(const StateVector&) const = default;

 private:
  std::map<ClientId, std::uint64_t> clocks_;
};

// The keys of one root map that a transaction changed (set or removed,
// including a remote change that lost to a concurrent one), in the order of
// their first change.
struct MapChange {
  std::string map;
  std::vector<std::string> keys;
};

// What a committed transaction changed.
struct CommittedUpdate {
  // The transaction's changes as one version 1 update.
  Bytes update;
  std::optional<std::string> origin;
  // Root maps in the order of their first change.
  std::vector<MapChange> changes;
  // The commit's place among this document's changing commits, from 1:
  // observers may be called out of this order (see `observe_commits`).
  std::uint64_t sequence = 0;
  // The undo manager whose undo or redo this was, if any.
  const UndoManager* undo_manager = nullptr;
};

// Structs and deletes of received updates that wait for changes not yet
// received: a document that has any lacks a message and needs a resync.
struct PendingState {
  bool structs = false;
  bool deletes = false;
  // For each client waited for, the clock its state must reach before
  // anything pending can move on.
  StateVector waits_for;
};

// A handle of one root map. Cheap to copy; valid as long as its document.
class MapRef {
 public:
  // Safe from any thread: the name never moves.
  const std::string& name() const { return *name_; }

  // Stores `value` under `key`, replacing any live value.
  // Fails, changing nothing, when `txn` is not an open transaction of this
  // map's document, or when the key, a text in the value or the map's name
  // is not valid UTF-8.
  Result<void> insert(WriteTransaction& txn, std::string_view key, Value value) const;
  // Removes the live value under `key`; the value answers whether there was
  // one (test `*result`, not the result). Fails as `insert` does.
  Result<bool> remove(WriteTransaction& txn, std::string_view key) const;

  // The live value under `key`; valid until the transaction ends. A peer's
  // content that is no value (a nested type, say) counts as absent here and
  // in `contains`, `length`, `keys` and `for_each`. Each reads nothing
  // (absent, 0, no keys) through a transaction that is not an open one of
  // this map's document.
  const Value* get(const Transaction& txn, std::string_view key) const;
  bool contains(const Transaction& txn, std::string_view key) const;
  std::size_t length(const Transaction& txn) const;
  // Live keys in the order they were first used.
  std::vector<std::string> keys(const Transaction& txn) const;
  void for_each(const Transaction& txn, const std::function<void(std::string_view key, const Value& value)>& f) const;

 private:
  friend class Doc;
  friend class Transaction;
  friend class WriteTransaction;
  friend class UndoManager;
  MapRef(Doc* doc, std::uint32_t index, const std::string* name) : doc_(doc), index_(index), name_(name) {}
  Result<void> check_writer(const WriteTransaction& txn) const;
  bool readable(const Transaction& txn) const;
  Doc* doc_;
  std::uint32_t index_;
  const std::string* name_;
};

// What a transaction can read. One that has ended (or was moved from)
// reads as an empty document.
class Transaction {
 public:
  Transaction(Transaction&&) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  virtual ~Transaction();

  Doc& doc() const { return *doc_; }
  // A root map by name, without creating it.
  std::optional<MapRef> find_map(std::string_view name) const;

  StateVector state_vector() const;
  // How many committed transactions have changed the document so far: equal
  // counts of one document mean the same content.
  std::uint64_t change_count() const;
  Bytes encode_state_vector_v1() const { return state_vector().encode_v1(); }
  // Everything the holder of `since` lacks (the whole state for an empty
  // vector), as one version 1 update.
  Bytes encode_state_as_update_v1(const StateVector& since = {}) const;
  Result<Bytes> encode_state_as_update_v1(std::span<const std::uint8_t> encoded_since) const;

  // What received updates left waiting, if anything.
  std::optional<PendingState> pending() const;

 protected:
  friend class MapRef;
  Transaction(Doc& doc, bool writer);
  Doc* doc_;
  bool writer_;
  bool open_ = true;
};

class ReadTransaction final : public Transaction {
 public:
  ReadTransaction(ReadTransaction&&) noexcept = default;
  ~ReadTransaction() override;
  void release();

 private:
  friend class Doc;
  explicit ReadTransaction(Doc& doc) : Transaction(doc, false) {}
};

class WriteTransaction final : public Transaction {
 public:
  WriteTransaction(WriteTransaction&&) noexcept = default;
  ~WriteTransaction() override;

  const std::optional<std::string>& origin() const;

  // Gets or creates a root map from within the transaction.
  MapRef get_or_create_map(std::string_view name);

  // Integrates an update. Structs and deletes whose dependencies have not
  // arrived yet are kept and applied once they have. Fails, changing
  // nothing, on a malformed update or when the transaction has ended.
  Result<void> apply_update_v1(std::span<const std::uint8_t> bytes);

  // Ends the transaction: garbage-collects deleted values, merges structs,
  // informs the undo managers and the observers, and answers what the
  // transaction changed (nothing when it changed nothing or had ended).
  // The destructor commits too, dropping the answer.
  std::optional<CommittedUpdate> commit();

 private:
  friend class Doc;
  friend class UndoManager;
  friend struct detail::UndoState;
  explicit WriteTransaction(Doc& doc) : Transaction(doc, true) {}
  std::optional<CommittedUpdate> finish(bool want_update);
  const UndoManager* undo_manager_ = nullptr;
};

class Doc {
 public:
  // A random 32-bit client id, as Yjs draws them.
  Doc();
  explicit Doc(ClientId client_id);
  ~Doc();
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  ClientId client_id() const;

  // Gets or creates a root map; creating one produces no content.
  MapRef get_or_create_map(std::string_view name);

  ReadTransaction read();
  std::optional<ReadTransaction> try_read();
  WriteTransaction write(std::optional<std::string> origin = std::nullopt);
  std::optional<WriteTransaction> try_write(std::optional<std::string> origin = std::nullopt);

  // Decodes and applies an update in a transaction of its own.
  Result<void> apply_update_v1(std::span<const std::uint8_t> bytes, std::optional<std::string> origin = std::nullopt);

  // Observers are called after every committed transaction that changed
  // the document, on the committing thread, after the document's lock is
  // released: commits of several threads may reach an observer out of
  // commit order (`CommittedUpdate::sequence` gives the order), and an
  // observer may open transactions of its own. An exception from an
  // observer is caught and reported on the standard error; the others are
  // still called. Observers may be added and removed from any thread, also
  // inside a transaction or an observer.
  using CommitObserver = std::function<void(const CommittedUpdate& commit)>;
  using UpdateObserver =
      std::function<void(std::span<const std::uint8_t> update, const std::optional<std::string>& origin)>;
  std::uint64_t observe_commits(CommitObserver observer);
  // The same with the update and origin alone.
  std::uint64_t observe_updates(UpdateObserver observer);
  // Once this returns the observer is not called again and no call of it is
  // still running (except one on this very thread, which removes it from
  // within, and one whose thread waits, in the end, for this one: two
  // observers that remove each other, say). Called inside a transaction of
  // this document it cannot wait (a call in flight may need the lock) and
  // only stops new calls.
  void unobserve(std::uint64_t id);
  void unobserve_updates(std::uint64_t id) { unobserve(id); }

 private:
  friend class MapRef;
  friend class Transaction;
  friend class ReadTransaction;
  friend class WriteTransaction;
  friend class UndoManager;
  std::unique_ptr<detail::DocLock> lock_;
  std::unique_ptr<detail::DocImpl> impl_;
  std::unique_ptr<detail::Observers> observers_;
};

}  // namespace tolvarine::crdt
