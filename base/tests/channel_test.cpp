/*
 * Exercises the channel from both ends: what a receiver gets while values are queued, while
 * senders live and after the last one is gone, and what a sender gets once the receiver is gone.
 * Several tests end the life of an end by moving it into a short inner block, since a moved-from
 * sender no longer keeps the channel connected. The threaded tests rely on the same rule to end
 * their receive loops.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "tolvarine/base/channel.hpp"

namespace {

using namespace tolvarine::base;
using namespace std::chrono_literals;

TEST(Channel, TryRecvTellsEmptyFromDisconnected) {
  auto [tx, rx] = make_channel<int>();
  EXPECT_EQ(rx.try_recv().error(), RecvError::Empty);
  EXPECT_TRUE(tx.send(1));
  EXPECT_TRUE(tx.send(2));
  {
    Sender<int> copy = tx;
    Sender<int> moved = std::move(tx);
    EXPECT_TRUE(copy.send(3));
  }
  // Every sender is gone; queued values still come first, in order.
  EXPECT_EQ(rx.try_recv().value(), 1);
  EXPECT_EQ(rx.recv().value(), 2);
  EXPECT_EQ(rx.try_recv().value(), 3);
  EXPECT_EQ(rx.try_recv().error(), RecvError::Disconnected);
  EXPECT_EQ(rx.recv().error(), RecvError::Disconnected);
  EXPECT_EQ(rx.recv_for(1s).error(), RecvError::Disconnected);
}

TEST(Channel, StaysConnectedWhileAnyCopyLives) {
  auto [tx, rx] = make_channel<int>();
  // The copy is made before `tx` is moved away, so one live sender remains until the reset below.
  std::optional<Sender<int>> kept = tx;
  { Sender<int> gone = std::move(tx); }
  EXPECT_EQ(rx.try_recv().error(), RecvError::Empty);
  kept.reset();
  EXPECT_EQ(rx.try_recv().error(), RecvError::Disconnected);
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
  auto [tx, rx] = make_channel<std::shared_ptr<int>>();
  auto value = std::make_shared<int>(7);
  ASSERT_TRUE(tx.send(value));
  { auto dropped = std::move(rx); }
  EXPECT_EQ(value.use_count(), 1);  // the queued copy was released with the receiver
  EXPECT_FALSE(tx.send(value));
}

TEST(Channel, WorkerResultPolledOncePerFrame) {
  auto [tx, rx] = make_channel<std::unique_ptr<int>>();
  std::thread([tx = std::move(tx)] {
    std::this_thread::sleep_for(5ms);
    tx.send(std::make_unique<int>(42));
  }).detach();
  std::unique_ptr<int> result;
  // A frame each millisecond, for a minute at most.
  const auto give_up = std::chrono::steady_clock::now() + 1min;
  while (!result && std::chrono::steady_clock::now() < give_up) {
    auto got = rx.try_recv();
    if (got) {
      result = std::move(*got);
    } else {
      // The worker queues its value before its sender is destroyed, so Disconnected cannot come
      // ahead of the value.
      ASSERT_EQ(got.error(), RecvError::Empty);
      std::this_thread::sleep_for(1ms);
    }
  }
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 42);
  // The worker's sender went with its thread.
  while (rx.try_recv().error() == RecvError::Empty && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(1ms);
  EXPECT_EQ(rx.try_recv().error(), RecvError::Disconnected);
}

TEST(Channel, ManyProducersBlockingReceiver) {
  auto [tx, rx] = make_channel<int>();
  std::vector<std::thread> producers;
  for (int p = 0; p < 4; ++p)
    producers.emplace_back([p, tx] {
      for (int i = 0; i < 1000; ++i) tx.send(p * 1000 + i);
    });
  { auto last = std::move(tx); }
  std::set<int> received;
  std::vector<int> last_of(4, -1);
  // The loop ends when recv reports an error, which needs every sender gone: the threads' copies
  // go as the threads finish, and `tx` was moved out above. A sender still alive here would leave
  // recv waiting.
  for (auto v = rx.recv(); v; v = rx.recv()) {
    received.insert(*v);
    // The start value -1 lets producer 0 pass with its first value, 0.
    EXPECT_LT(last_of[*v / 1000], *v);  // each producer's values keep their order
    last_of[*v / 1000] = *v;
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(received.size(), 4000u);
}

TEST(Channel, RecvForTimesOutOrWakesOnArrival) {
  auto [tx, rx] = make_channel<int>();
  // `tx` is still alive, so the wait runs out with Timeout and not Disconnected.
  EXPECT_EQ(rx.recv_for(10ms).error(), RecvError::Timeout);
  std::thread sender([&tx] {
    std::this_thread::sleep_for(10ms);
    tx.send(5);
  });
  EXPECT_EQ(rx.recv_for(10s).value(), 5);
  sender.join();
}

}  // namespace
