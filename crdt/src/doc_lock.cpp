/*
 * Admits writers by ticket and readers by count under one short-held mutex, waking waiters when a
 * writer leaves or the last reader makes way for a writer.
 */
#include "doc_lock.hpp"

namespace tolvarine::crdt::detail {

void DocLock::lock() {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = next_ticket_++;
  writers_cv_.wait(lock, [&] { return serving_ == ticket && !writer_ && readers_ == 0; });
  writer_ = true;
}

bool DocLock::try_lock() {
  std::lock_guard lock(mutex_);
  // A waiting writer has a ticket not yet served, so trying never overtakes the queue.
  if (writer_ || readers_ > 0 || next_ticket_ != serving_) return false;
  ++next_ticket_;
  writer_ = true;
  return true;
}

void DocLock::unlock() {
  {
    std::lock_guard lock(mutex_);
    writer_ = false;
    ++serving_;
  }
  readers_cv_.notify_all();
  // Wakes every writer, because only the one whose ticket equals serving_ may go in; waking a
  // single arbitrary one could leave that one asleep.
  writers_cv_.notify_all();
}

void DocLock::lock_shared() {
  std::unique_lock lock(mutex_);
  // Once a writer has left since this reader came, the reader goes in
  // before the writers that wait.
  const std::uint64_t came = serving_;
  readers_cv_.wait(lock, [&] { return !writer_ && (writers_waiting() == 0 || serving_ != came); });
  ++readers_;
}

bool DocLock::try_lock_shared() {
  std::lock_guard lock(mutex_);
  if (writer_ || writers_waiting() > 0) return false;
  ++readers_;
  return true;
}

void DocLock::lock_shared_again() {
  std::lock_guard lock(mutex_);
  ++readers_;
}

void DocLock::unlock_shared() {
  bool last;
  {
    std::lock_guard lock(mutex_);
    last = --readers_ == 0 && writers_waiting() > 0;
  }
  if (last) writers_cv_.notify_all();
}

}  // namespace tolvarine::crdt::detail
