#pragma once
// What the room is sent of the markup document: every change since the last
// state vector sent, and after each (re)connection the whole document with
// the local state vector in front of it.

#include <memory>
#include <string>
#include <string_view>

#include "tolvarine/core/room/message.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// The outgoing queue of a live-room connection. Queuing never blocks; it
// answers false when the connection has ended (the message is then dropped).
class RoomCommands {
 public:
  virtual ~RoomCommands() = default;
  virtual bool send(MessagePayload message) = 0;
};

// Whether this program is in a room: joined (messages flow), no room, or
// left (the room's document stays on screen, all traffic stops).
enum class RoomPhase : std::uint8_t { None, Joined, Left };

struct RoomLink {
  RoomPhase phase = RoomPhase::None;
  std::string room_code;
  bool is_host = false;
  // The service told this member it may not change the room's document.
  bool read_only = false;
  bool joined() const { return phase == RoomPhase::Joined; }
};

// Whether the document changed here since it was last asked. Every
// committed transaction that the room did not bring counts, whatever its
// cause: a tool's write, an undo or redo, an eraser, a drag, a write no
// stage reported, one made on another thread. Follows one document at a
// time; copies share what they follow.
class LocalChanges {
 public:
  // Follows `doc` from now on (a new document starts unchanged); the same
  // document again changes nothing.
  void follow(const std::shared_ptr<crdt::Doc>& doc);
  // Whether a local commit came since the last take; clears the mark.
  bool take();

 private:
  struct Watch;
  std::shared_ptr<Watch> watch_;
};

// Queues a SyncUpdate with everything of the document the room has not been
// sent (an update without changes when nothing changed) and moves
// `last_sent` to the document's state vector. Nothing outside a joined room
// or without a queue. A read-only member's changes are not sent: the room
// would refuse them, and they stay unsent (last_sent does not move). Answers
// whether a message was queued.
bool publish_doc_update(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link, RoomCommands* commands);

// After a (re)connection: queues Resync with the document's state vector,
// then a SyncUpdate with the whole document, and moves `last_sent` to the
// document's state vector. A read-only member queues the Resync alone and
// keeps `last_sent`. False (nothing queued) outside a joined room or without
// a queue; the caller tries again on the next frame.
bool request_full_resync(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link, RoomCommands* commands,
                         std::string_view identity);

}  // namespace tolvarine::core
