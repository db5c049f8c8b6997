/*
 * Tracks whether the local user changed the document and sends changes to the room. LocalChanges
 * sets a flag on commits that did not come from the room; publish_doc_update sends what last_sent
 * lacks, and request_full_resync exchanges whole states. last_sent ties them together: it moves
 * forward along with an update being handed to commands.
 */
#include "tolvarine/core/room/outgoing.hpp"

#include <atomic>

#include "tolvarine/core/room/pump.hpp"

namespace tolvarine::core {

struct LocalChanges::Watch {
  std::weak_ptr<crdt::Doc> doc;
  const crdt::Doc* followed_at = nullptr;
  std::uint64_t observer = 0;
  std::shared_ptr<std::atomic<bool>> changed = std::make_shared<std::atomic<bool>>(false);

  explicit Watch(const std::shared_ptr<crdt::Doc>& followed) : doc(followed), followed_at(followed.get()) {
    // The observer holds the flag itself and not the Watch, so it does not depend on the Watch's
    // lifetime.
    observer = followed->observe_commits([changed = changed](const crdt::CommittedUpdate& commit) {
      if (commit.origin != kRoomChangeOrigin) changed->store(true);
    });
  }
  ~Watch() {
    // A document already gone took its observers along.
    if (auto followed = doc.lock()) followed->unobserve(observer);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
};

void LocalChanges::follow(const std::shared_ptr<crdt::Doc>& doc) {
  // The same document: the same object under the same owner (a new one may
  // take the address of one gone).
  if (watch_ && watch_->followed_at == doc.get() && !watch_->doc.owner_before(doc) && !doc.owner_before(watch_->doc))
    return;
  watch_.reset();
  if (doc) watch_ = std::make_shared<Watch>(doc);
}

// Reads and clears the flag in one atomic step, so a commit in between is not lost.
bool LocalChanges::take() { return watch_ && watch_->changed->exchange(false); }

bool publish_doc_update(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link, RoomCommands* commands) {
  if (!commands || !link.joined() || link.read_only) return false;
  Bytes update;
  {
    // The diff and the new state vector come from one transaction, so no commit can fall between
    // them and go unsent.
    auto txn = doc.read();
    update = txn.encode_state_as_update_v1(last_sent);
    last_sent = txn.state_vector();
  }
  commands->send(msg::SyncUpdate{link.room_code, std::move(update)});
  return true;
}

bool request_full_resync(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link, RoomCommands* commands,
                         std::string_view identity) {
  if (!link.joined() || !commands) return false;
  Bytes vector;
  Bytes whole;
  {
    auto txn = doc.read();
    const crdt::StateVector state = txn.state_vector();
    vector = state.encode_v1();
    whole = txn.encode_state_as_update_v1();
    // A read-only member sends nothing, so last_sent stays and their changes still count as
    // unsent.
    if (!link.read_only) last_sent = state;
  }
  commands->send(msg::Resync{link.room_code, std::string(identity), std::move(vector)});
  // A read-only member asks for what it lacks and sends nothing of its own.
  if (!link.read_only) commands->send(msg::SyncUpdate{link.room_code, std::move(whole)});
  return true;
}

}  // namespace tolvarine::core
