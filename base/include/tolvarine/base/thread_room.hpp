#pragma once
// Room a thread keeps for a walk's working lists from one walk to the next,
// so that their room is made once a thread rather than once a walk: a walk
// leases it for its lifetime, and one begun while another holds it makes a
// room of its own. The room comes as the last walk left it: a walk clears
// each list before it fills it.

#include <optional>

namespace tolvarine::base {

template <class Room>
class ThreadRoom {
 public:
  ThreadRoom() : kept_(!slot().taken), room_(kept_ ? slot().room : own_.emplace()) {
    if (kept_) slot().taken = true;
  }
  ~ThreadRoom() {
    if (kept_) slot().taken = false;
  }
  ThreadRoom(const ThreadRoom&) = delete;
  ThreadRoom& operator=(const ThreadRoom&) = delete;

  Room& operator*() const { return room_; }
  Room* operator->() const { return &room_; }

 private:
  struct Slot {
    Room room;
    bool taken = false;
  };
  static Slot& slot() {
    thread_local Slot s;
    return s;
  }

  bool kept_;
  std::optional<Room> own_;
  Room& room_;
};

}  // namespace tolvarine::base
