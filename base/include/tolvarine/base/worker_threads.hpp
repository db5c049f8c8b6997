#pragma once
// Detached worker threads the program waits for on its way out: each is
// named (Linux keeps at most 15 bytes of a thread's name) and counted while
// it runs, so that nothing it touches is torn down under it.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "tolvarine/base/result.hpp"

namespace tolvarine::base {

class WorkerThreads {
 public:
  // Runs `work` on a new detached thread named `name`; an exception it lets
  // out ends only that thread. Fails with the system's reason when no thread
  // could start: `work` then never runs and what it held is released.
  template <class F>
  Result<void, std::string> start(std::string_view name, F&& work) {
    began();
    try {
      std::thread([this, name = std::string(name.substr(0, 15)), work = std::forward<F>(work)]() mutable {
        name_current_thread(name);
        try {
          work();
        } catch (...) {
        }
        ended();
      }).detach();
    } catch (const std::system_error& e) {
      ended();
      return tl::unexpected(std::string(e.what()));
    }
    return {};
  }

  // Waits until every thread started here has ended.
  void wait_idle();

 private:
  static void name_current_thread(const std::string& name);
  void began();
  void ended();

  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t running_ = 0;
};

}  // namespace tolvarine::base
