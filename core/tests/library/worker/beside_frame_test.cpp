// Work beside the frame: the newest question is answered, a waiting one is
// replaced by a newer one, the answers come in the order asked, and the
// frame that asks and takes never waits for the work.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "tolvarine/core/library/worker/beside_frame.hpp"

namespace tolvarine::core::library {
namespace {

TEST(BesideFrame, AWaitingQuestionIsReplacedByANewerOne) {
  std::promise<void> arrived, open;
  std::shared_future<void> opened = open.get_future().share();
  struct OpenOnExit {
    std::promise<void>& open;
    bool done = false;
    ~OpenOnExit() {
      if (!done) open.set_value();
    }
  } opener{open};
  BesideFrame<int, int> beside;
  std::mutex mutex;
  std::vector<int> done;
  auto work = [&](int n) {
    return [&, n] {
      if (n == 1) {
        arrived.set_value();
        opened.wait();
      }
      std::lock_guard lock(mutex);
      done.push_back(n);
      return n * 10;
    };
  };
  beside.ask(1, work(1), {});
  arrived.get_future().wait();
  beside.ask(2, work(2), {});
  beside.ask(3, work(3), {});
  EXPECT_EQ(beside.newest(), 3);
  opener.done = true;
  open.set_value();
  beside.wait_idle();
  const auto answer = beside.take();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->first, 3);
  EXPECT_EQ(answer->second, 30);
  EXPECT_FALSE(beside.take()) << "taken once";
  std::lock_guard lock(mutex);
  EXPECT_EQ(done, (std::vector<int>{1, 3})) << "the second was replaced while the first was at work";
}

// A frame's thread asking at every frame while the work goes on beside it,
// and taking what is ready: each answer taken is newer than the one before,
// each is its own question's, and the last question asked is answered last.
TEST(BesideFrame, AFrameAskingEveryFrameTakesAnswersInTheOrderAsked) {
  constexpr int kQuestions = 400;
  std::atomic<int> wakes{0};
  std::vector<std::pair<int, int>> taken;
  {
    BesideFrame<int, int> beside;
    std::thread frame([&] {
      for (int q = 1; q <= kQuestions; ++q) {
        beside.ask(
            q, [q] { return q * 3; }, [&] { wakes.fetch_add(1, std::memory_order_relaxed); });
        if (auto answer = beside.take()) taken.push_back(*answer);
      }
      beside.wait_idle();
      if (auto answer = beside.take()) taken.push_back(*answer);
    });
    frame.join();
  }
  ASSERT_FALSE(taken.empty());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].second, taken[i].first * 3) << "an answer goes with its own question";
    if (i > 0) {
      EXPECT_LT(taken[i - 1].first, taken[i].first) << "answers come in the order asked";
    }
  }
  EXPECT_EQ(taken.back().first, kQuestions) << "the last question asked is answered";
  EXPECT_GE(wakes.load(), static_cast<int>(taken.size()));
}

// The frame's record that holds the work can go while the work is at it:
// it waits for the work, so the work never outlives what it reads.
TEST(BesideFrame, GoingAwayWaitsForTheWorkAtIt) {
  std::promise<void> arrived, open;
  std::shared_future<void> opened = open.get_future().share();
  std::atomic<bool> finished{false};
  std::thread opener;
  {
    BesideFrame<int, int> beside;
    beside.ask(1,
               [&] {
                 arrived.set_value();
                 opened.wait();
                 finished = true;
                 return 1;
               },
               {});
    arrived.get_future().wait();
    opener = std::thread([&] { open.set_value(); });
  }
  EXPECT_TRUE(finished) << "gone before its work finished";
  opener.join();
}

}  // namespace
}  // namespace tolvarine::core::library
