/*
 * Checks that waiting covers workers that sleep and one that throws, and that waiting again is
 * harmless.
 */
#include "tolvarine/base/worker_threads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace tolvarine::base {
namespace {

TEST(WorkerThreads, WaitsForEveryThreadEvenOneThatThrows) {
  WorkerThreads threads;
  std::atomic<int> done = 0;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(threads.start("a worker with a long name", [&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ++done;
    }));
  // An exception leaving a thread's function would end the process, so it has to be caught before
  // that.
  ASSERT_TRUE(threads.start("thrower", [] { throw std::runtime_error("gone"); }));
  threads.wait_idle();
  EXPECT_EQ(done, 3);
  threads.wait_idle();  // nothing running: returns at once
}

}  // namespace
}  // namespace tolvarine::base
