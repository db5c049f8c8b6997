// The frames the program asks for: one asked for later survives a frame
// drawn at once.
#include <gtest/gtest.h>

#include <chrono>

#include "tolvarine/client/toolkit/context.hpp"

using namespace tolvarine::client::toolkit;
using namespace std::chrono_literals;

namespace tolvarine::client::toolkit {

TEST(RepaintSignal, AFrameAskedForLaterIsNotLostToOneAskedForAtOnce) {
  // A fade asks for a frame when the board has been still long enough, and
  // a widget asks for one at once in the same frame: both are drawn.
  RepaintSignal signal;
  signal.request(200ms);
  signal.request();
  const Clock::time_point now = Clock::now();
  ASSERT_TRUE(signal.take_due(now));
  const auto later = signal.peek();
  ASSERT_TRUE(later);
  EXPECT_GT(*later, now + 150ms);
  EXPECT_FALSE(signal.take_due(now)) << "not due yet";
  EXPECT_TRUE(signal.take_due(now + 250ms));
  EXPECT_FALSE(signal.peek());
  // take() clears everything, as before.
  signal.request(1s);
  signal.request();
  EXPECT_TRUE(signal.take());
  EXPECT_FALSE(signal.peek());
}

}  // namespace tolvarine::client::toolkit
