#include "tolvarine/base/worker_threads.hpp"

#include <openssl/crypto.h>
#include <pthread.h>

namespace tolvarine::base {

void WorkerThreads::name_current_thread(const std::string& name) { pthread_setname_np(pthread_self(), name.c_str()); }

void WorkerThreads::began() {
  std::lock_guard lock(mutex_);
  ++running_;
}

void WorkerThreads::ended() {
  // What OpenSSL keeps for this thread (a hash leaves its error state) goes
  // before the thread counts itself done, so that waiting for the workers
  // leaves nothing of theirs behind.
  OPENSSL_thread_stop();
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  idle_.notify_all();
}

void WorkerThreads::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return running_ == 0; });
}

}  // namespace tolvarine::base
