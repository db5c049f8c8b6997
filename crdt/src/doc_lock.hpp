#pragma once
// The lock of a document: any number of readers, or one writer. It is fair
// to both: a waiting writer holds off the readers that come after it, and
// the readers that waited for a writer go in before the next writer (which
// waits for them to finish). So a writer waits at most for the readers in
// when it came and, for each writer ahead of it (writers go in the order
// they came), for that writer and the readers that waited for it; a reader
// waits at most for the writer in and the one after it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tolvarine::crdt::detail {

class DocLock {
 public:
  void lock();
  bool try_lock();
  void unlock();

  void lock_shared();
  bool try_lock_shared();
  // For a thread that holds a shared lock already: never waits (a writer
  // waiting meanwhile waits for that lock anyway).
  void lock_shared_again();
  void unlock_shared();

 private:
  // Writers that wait, the writer in not counted.
  std::uint64_t writers_waiting() const { return next_ticket_ - serving_ - (writer_ ? 1 : 0); }

  std::mutex mutex_;
  std::condition_variable readers_cv_, writers_cv_;
  std::uint64_t readers_ = 0;
  bool writer_ = false;
  // Writers in turn: each takes a ticket and goes in when it is served and
  // nobody else is in.
  std::uint64_t next_ticket_ = 0, serving_ = 0;
};

}  // namespace tolvarine::crdt::detail
