/*
 * Carries calls on maps, transactions and documents to the document's store, guarding it with the
 * document lock and a per-thread record of open transactions. Opening a transaction checks the
 * record, takes the lock and then adds an entry; ending one removes the entry and unlocks. Map
 * reads and changes work only through an open transaction of the same document. A write
 * transaction ends in finish, which commits, collects what changed while still locked, and calls
 * observers only after unlocking.
 */
#include "tolvarine/crdt/document.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "doc_lock.hpp"
#include "lib0.hpp"
#include "observers.hpp"
#include "store.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::crdt {

// ---------------------------------------------------------------- state vectors

std::uint64_t StateVector::get(ClientId client) const {
  // A client with no entry reads as clock 0, meaning none of its structs are held.
  auto it = clocks_.find(client);
  return it == clocks_.end() ? 0 : it->second;
}

Bytes StateVector::encode_v1() const {
  detail::Encoder e;
  e.var_uint(clocks_.size());
  for (auto it = clocks_.rbegin(); it != clocks_.rend(); ++it) {
    e.var_uint(it->first);
    e.var_uint(it->second);
  }
  return e.take();
}

Result<StateVector> StateVector::decode_v1(std::span<const std::uint8_t> bytes) {
  detail::Decoder d(bytes);
  StateVector sv;
  std::uint64_t n = d.count();
  // The first failed read ends the loop, so an inflated count costs no more than the input has
  // bytes for, and a half-read pair is not stored. A client listed twice keeps its last clock.
  for (std::uint64_t i = 0; i < n && !d.failed(); ++i) {
    std::uint64_t client = d.var_uint();
    std::uint64_t clock = d.var_uint();
    if (!d.failed()) sv.clocks_[client] = clock;
  }
  if (d.failed()) return fail(std::string("malformed state vector: ") + d.error());
  return sv;
}

// ---------------------------------------------------------------- maps

// A change goes through an open write transaction of the map's own document:
// any other holds no lock on this one.
Result<void> MapRef::check_writer(const WriteTransaction& txn) const {
  if (txn.doc_ != doc_) return fail("map changed through a transaction of another document");
  if (!txn.open_) return fail("map changed through a transaction that has ended");
  // Opening a map returns a MapRef and has no way to report an error, so a bad name surfaces here,
  // at the first change.
  if (!doc_->impl_->branches[index_].valid_name) return fail("map name is not valid UTF-8");
  return {};
}

Result<void> MapRef::insert(WriteTransaction& txn, std::string_view key, Value value) const {
  if (auto ok = check_writer(txn); !ok) return ok;
  if (!base::is_valid_utf8(key)) return fail("map key is not valid UTF-8");
  if (!value.valid_utf8()) return fail("a text of the value is not valid UTF-8");
  // Reached only once all checks have passed, so a refused insert leaves the store as it was.
  doc_->impl_->map_set(index_, key, std::move(value));
  return {};
}

Result<bool> MapRef::remove(WriteTransaction& txn, std::string_view key) const {
  if (auto ok = check_writer(txn); !ok) return unexpected(ok.error());
  auto& impl = *doc_->impl_;
  const auto& m = impl.branches[index_];
  std::uint32_t k = m.find(key);
  // A key the map has not seen, or one without a current item, is an ordinary false rather than an
  // error.
  if (k == detail::kNone || m.current[k] == detail::kNone) return false;
  std::uint32_t item = m.current[k];
  // Read before the delete, since the answer tells whether the key was live until now.
  bool live = impl.items[item].visible();
  impl.delete_item(item);
  return live;
}

namespace {
// Goes from key to key index to the key's current item. A deleted item can still be the current
// one, so visible() has to be asked as well.
const detail::Item* live_item(const detail::DocImpl& impl, std::uint32_t root, std::string_view key) {
  const auto& m = impl.branches[root];
  std::uint32_t k = m.find(key);
  if (k == detail::kNone || m.current[k] == detail::kNone) return nullptr;
  const detail::Item& it = impl.items[m.current[k]];
  return it.visible() ? &it : nullptr;
}
}  // namespace

// Reading goes through an open transaction of the map's own document too:
// any other holds no lock on this one.
bool MapRef::readable(const Transaction& txn) const { return txn.doc_ == doc_ && txn.open_; }

const Value* MapRef::get(const Transaction& txn, std::string_view key) const {
  if (!readable(txn)) return nullptr;
  const detail::Item* it = live_item(*doc_->impl_, index_, key);
  // The last value of an item is the one its key reads as. A live item without values gives null
  // here although contains answers true. The pointer leads into the store, so use it only while
  // the transaction is open.
  return it == nullptr || it->values.empty() ? nullptr : &it->values.back();
}

bool MapRef::contains(const Transaction& txn, std::string_view key) const {
  return readable(txn) && live_item(*doc_->impl_, index_, key) != nullptr;
}

std::size_t MapRef::length(const Transaction& txn) const {
  if (!readable(txn)) return 0;
  const auto& impl = *doc_->impl_;
  std::size_t n = 0;
  // Adds 0 or 1 per key the map knows, so the cost grows with deleted keys too.
  for (std::uint32_t i : impl.branches[index_].current) n += i != detail::kNone && impl.items[i].visible();
  return n;
}

std::vector<std::string> MapRef::keys(const Transaction& txn) const {
  std::vector<std::string> out;
  for_each(txn, [&](std::string_view k, const Value&) { out.emplace_back(k); });
  return out;
}

// Calls f while the transaction still holds its lock, with views and references into the store; a
// caller that keeps a key must copy it, as keys does.
void MapRef::for_each(const Transaction& txn, const std::function<void(std::string_view, const Value&)>& f) const {
  if (!readable(txn)) return;
  const auto& impl = *doc_->impl_;
  const auto& m = impl.branches[index_];
  for (std::uint32_t k = 0; k < m.keys.size(); ++k) {
    std::uint32_t i = m.current[k];
    if (i == detail::kNone || !impl.items[i].visible() || impl.items[i].values.empty()) continue;
    f(m.keys[k], impl.items[i].values.back());
  }
}

// ---------------------------------------------------------------- transactions

namespace {

// The transactions this thread holds, so that an overlapping one is caught
// as the programming error it is instead of deadlocking.
thread_local std::vector<std::pair<const Doc*, bool>> t_open;

}  // namespace

// The flag in each entry marks a writer: with writer_only false either kind of transaction
// matches, with true only a write transaction.
bool detail::holds_transaction(const Doc* doc, bool writer_only) {
  return std::any_of(t_open.begin(), t_open.end(),
                     [&](const auto& e) { return e.first == doc && (e.second || !writer_only); });
}

namespace {

bool holds(const Doc* doc, bool writer_only) { return detail::holds_transaction(doc, writer_only); }

void forget(const Doc* doc, bool writer) {
  // Removes a single entry, because a thread with two read transactions on one document has two
  // equal entries and the other must stay.
  auto it = std::find(t_open.begin(), t_open.end(), std::pair<const Doc*, bool>(doc, writer));
  if (it != t_open.end()) t_open.erase(it);
}

[[noreturn]] void overlapping(const char* what) {
  std::fprintf(stderr, "crdt: %s opened while a transaction of the same document is open on this thread\n", what);
  std::abort();
}

}  // namespace

Transaction::Transaction(Doc& doc, bool writer) : doc_(&doc), writer_(writer) {}
// The source is marked closed so that its destructor neither unlocks nor commits. The thread's
// record names the document, not the transaction object, so a move needs no change there.
Transaction::Transaction(Transaction&& o) noexcept : doc_(o.doc_), writer_(o.writer_), open_(o.open_) {
  o.open_ = false;
}
Transaction::~Transaction() = default;

std::optional<MapRef> Transaction::find_map(std::string_view name) const {
  if (!open_) return std::nullopt;
  auto& impl = *doc_->impl_;
  std::uint32_t r = impl.find_root(name);
  if (r == detail::kNone) return std::nullopt;
  return MapRef(doc_, r, &impl.branches[r].name);
}

StateVector Transaction::state_vector() const { return open_ ? doc_->impl_->state_vector() : StateVector(); }

std::uint64_t Transaction::change_count() const { return open_ ? doc_->impl_->commits : 0; }

Bytes Transaction::encode_state_as_update_v1(const StateVector& since) const {
  // The empty update: zero clients with structs, then zero clients with deletes.
  if (!open_) return Bytes{0, 0};
  return doc_->impl_->encode_state_as_update(since);
}

Result<Bytes> Transaction::encode_state_as_update_v1(std::span<const std::uint8_t> encoded_since) const {
  auto sv = StateVector::decode_v1(encoded_since);
  if (!sv) return unexpected(sv.error());
  return encode_state_as_update_v1(*sv);
}

std::optional<PendingState> Transaction::pending() const {
  const auto& impl = *doc_->impl_;
  if (!open_ || (!impl.pending && !impl.pending_ds)) return std::nullopt;
  PendingState p;
  // Keeps the lowest clock wanted per client. The + 1 below turns the clock of a needed struct
  // into the state that includes it: a missing clock 4 gives 5, then a waiting delete from clock 2
  // gives 3, and 3 stays.
  auto wait = [&](std::uint64_t client, std::uint64_t clock) {
    auto it = p.waits_for.entries().find(client);
    if (it == p.waits_for.entries().end() || it->second > clock) p.waits_for.set(client, clock);
  };
  if (impl.pending) {
    p.structs = true;
    for (const auto& [client, clock] : impl.pending->missing) wait(client, clock + 1);
  }
  if (impl.pending_ds) {
    p.deletes = true;
    for (const auto& [client, ranges] : impl.pending_ds->clients)
      for (const auto& r : ranges) wait(client, r.clock + 1);
  }
  return p;
}

ReadTransaction::~ReadTransaction() { release(); }

void ReadTransaction::release() {
  if (!open_) return;
  // Cleared first, so the destructor does nothing after an explicit release and the lock is given
  // back once.
  open_ = false;
  forget(doc_, false);
  doc_->lock_->unlock_shared();
}

// Leaving scope commits rather than rolls back; only the update goes unasked for, and registered
// observers still receive it.
WriteTransaction::~WriteTransaction() { finish(false); }

const std::optional<std::string>& WriteTransaction::origin() const {
  // Static because a reference is returned and must stay valid after the call.
  static const std::optional<std::string> none;
  return open_ ? doc_->impl_->txn->origin : none;
}

MapRef WriteTransaction::get_or_create_map(std::string_view name) {
  // An ended transaction holds no lock, so this goes through the document's own call, which takes
  // it.
  if (!open_) return doc_->get_or_create_map(name);
  std::uint32_t r = doc_->impl_->root(name);
  return MapRef(doc_, r, &doc_->impl_->branches[r].name);
}

Result<void> WriteTransaction::apply_update_v1(std::span<const std::uint8_t> bytes) {
  if (!open_) return fail("update applied through a transaction that has ended");
  // Parsing finishes before the store is touched, so malformed bytes change nothing.
  auto parsed = detail::parse_update(bytes);
  if (!parsed) return unexpected(parsed.error());
  doc_->impl_->apply(std::move(*parsed));
  return {};
}

std::optional<CommittedUpdate> WriteTransaction::commit() { return finish(true); }

std::optional<CommittedUpdate> WriteTransaction::finish(bool want_update) {
  if (!open_) return std::nullopt;
  open_ = false;
  auto& impl = *doc_->impl_;
  // Taken under the lock and before the commit, because having observers decides whether an update
  // is asked for. The shared pointers keep the entries alive until delivery, after the unlock.
  std::vector<std::shared_ptr<detail::ObserverEntry>> observers = detail::registered(*doc_->observers_);
  std::optional<std::string> origin = impl.txn->origin;
  std::optional<Bytes> update = impl.commit(want_update || !observers.empty());
  std::optional<CommittedUpdate> out;
  if (update) {
    out.emplace();
    out->update = std::move(*update);
    out->origin = std::move(origin);
    out->sequence = impl.commits;
    out->undo_manager = undo_manager_;
    for (const auto& [root, key] : impl.txn->changed_keys) {
      const auto& b = impl.branches[root];
      // Groups changed keys by map: keys a and c of one map and b of another give two entries, the
      // first listing both a and c. The iterator is reassigned from insert because growing the
      // list may invalidate the old one.
      auto it = std::find_if(out->changes.begin(), out->changes.end(),
                             [&](const MapChange& c) { return c.map == b.name; });
      if (it == out->changes.end()) it = out->changes.insert(out->changes.end(), MapChange{b.name, {}});
      it->keys.push_back(b.keys[key]);
    }
  }
  impl.end();
  forget(doc_, true);
  // The record entry and the lock both go before delivery, so an observer may open a transaction
  // on this document. By then another writer may have changed it further, so the document can be
  // ahead of the delivered update.
  doc_->lock_->unlock();
  if (!out) return out;
  detail::deliver(observers, *out);
  return out;
}

// ---------------------------------------------------------------- documents

Doc::Doc() : Doc(detail::random_client_id()) {}

Doc::Doc(ClientId client_id)
    : lock_(std::make_unique<detail::DocLock>()),
      impl_(std::make_unique<detail::DocImpl>()),
      observers_(std::make_unique<detail::Observers>()) {
  impl_->client_id = client_id;
}

// Transactions and MapRefs keep a plain pointer to the document, so it must outlive them.
Doc::~Doc() = default;

ClientId Doc::client_id() const { return impl_->client_id; }

MapRef Doc::get_or_create_map(std::string_view name) {
  if (holds(this, false)) overlapping("get_or_create_map (use the write transaction's)");
  // Takes the lock exclusively because looking up the root may add a branch. Even a read
  // transaction on this thread is therefore refused above: the call would wait for itself.
  std::unique_lock lock(*lock_);
  std::uint32_t r = impl_->root(name);
  return MapRef(this, r, &impl_->branches[r].name);
}

ReadTransaction Doc::read() {
  if (holds(this, true)) overlapping("a read transaction");
  // A second read transaction of this thread goes in at once: a writer
  // waiting meanwhile waits for the first anyway.
  if (holds(this, false)) lock_->lock_shared_again();
  else lock_->lock_shared();
  t_open.emplace_back(this, false);
  return ReadTransaction(*this);
}

std::optional<ReadTransaction> Doc::try_read() {
  // Where read would abort, this answers nothing.
  if (holds(this, true)) return std::nullopt;
  if (holds(this, false)) lock_->lock_shared_again();
  else if (!lock_->try_lock_shared()) return std::nullopt;
  t_open.emplace_back(this, false);
  return ReadTransaction(*this);
}

WriteTransaction Doc::write(std::optional<std::string> origin) {
  // A read transaction of this thread counts too, as the writer would wait for that reader to
  // leave.
  if (holds(this, false)) overlapping("a write transaction");
  lock_->lock();
  t_open.emplace_back(this, true);
  impl_->begin(std::move(origin), nullptr);
  return WriteTransaction(*this);
}

std::optional<WriteTransaction> Doc::try_write(std::optional<std::string> origin) {
  // Also answers nothing when other writers are queued, since try_lock does not pass them.
  if (holds(this, false) || !lock_->try_lock()) return std::nullopt;
  t_open.emplace_back(this, true);
  impl_->begin(std::move(origin), nullptr);
  return WriteTransaction(*this);
}

Result<void> Doc::apply_update_v1(std::span<const std::uint8_t> bytes, std::optional<std::string> origin) {
  // Parsed before the write transaction opens, so the lock is not held meanwhile and bad input
  // opens no transaction.
  auto parsed = detail::parse_update(bytes);
  if (!parsed) return unexpected(parsed.error());
  auto txn = write(std::move(origin));
  impl_->apply(std::move(*parsed));
  txn.finish(false);
  return {};
}

}  // namespace tolvarine::crdt
