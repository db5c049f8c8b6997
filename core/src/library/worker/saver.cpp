/*
 * Writes library saves one at a time on a worker thread, holding at most one more in wait.
 * hand_over parks a save and starts run unless a thread is at work; run writes until nothing waits
 * and queues the outcomes for take_done. The state they share sits behind one mutex, and the
 * thread holds its own reference to it.
 */
#include "tolvarine/core/library/worker/saver.hpp"

#include <utility>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::core::library {

struct LibrarySaver::Shared {
  LibraryWrite write;
  mutable std::mutex mutex;
  std::condition_variable idle;
  std::optional<LibrarySave> waiting;
  std::function<void()> wake;
  bool writing = false;  // a thread is at work (writing, or about to take the waiting save)
  std::vector<LibrarySaved> done;
};

LibrarySaver::LibrarySaver(LibraryWrite write)
    : write_(write ? std::move(write) : LibraryWrite(save_library_manifest)), shared_(std::make_shared<Shared>()) {
  shared_->write = write_;
}

LibrarySaver::~LibrarySaver() { wait_idle(); }

void LibrarySaver::run(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  while (shared->waiting) {
    LibrarySave save = std::move(*shared->waiting);
    // A moved-from optional still holds a value, so without the reset the loop would never end.
    shared->waiting.reset();
    std::function<void()> wake = shared->wake;
    lock.unlock();
    auto written = shared->write(save.data_root, save.manifest, save.keep_previous);
    // The copy is freed before the outcome is told, off the frame's thread.
    save.manifest = UserLibraryManifest{};
    lock.lock();
    shared->done.push_back({save.serial, save.keep_previous, std::move(written)});
    if (wake) {
      // Unlocked because the mutex is not recursive: a wake that calls take_done would otherwise
      // deadlock.
      lock.unlock();
      wake();
      lock.lock();
    }
  }
  shared->writing = false;
  shared->idle.notify_all();
}

void LibrarySaver::hand_over(LibrarySave save, std::function<void()> wake) {
  std::unique_lock lock(shared_->mutex);
  // A newer save replaces one still waiting: with A being written, B and then C handed over, only
  // A and C are written and reported.
  shared_->waiting = std::move(save);
  shared_->wake = std::move(wake);
  if (shared_->writing) return;
  shared_->writing = true;
  lock.unlock();
  auto started = library_worker_threads().start("library save", [shared = shared_] { run(shared); });
  // Without a thread the save is written here, and the caller waits for it.
  if (!started) run(shared_);
}

std::vector<LibrarySaved> LibrarySaver::take_done() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->done, {});
}

bool LibrarySaver::busy() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->writing || shared_->waiting;
}

void LibrarySaver::wait_idle() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return !shared_->writing && !shared_->waiting; });
}

}  // namespace tolvarine::core::library
