#include "tolvarine/core/room/outgoing.hpp"

namespace tolvarine::core {

bool publish_doc_update(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link, RoomCommands* commands) {
  if (!commands || !link.joined() || link.read_only) return false;
  Bytes update;
  {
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
    last_sent = state;
  }
  commands->send(msg::Resync{link.room_code, std::string(identity), std::move(vector)});
  commands->send(msg::SyncUpdate{link.room_code, std::move(whole)});
  return true;
}

}  // namespace tolvarine::core
