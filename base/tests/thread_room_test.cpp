#include "tolvarine/base/thread_room.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tolvarine::base {
namespace {

struct Lists {
  std::vector<int> values;
};

// The walks of one thread one after another share one room, its lists
// keeping their room; a walk within another, and one on another thread,
// have rooms of their own.
TEST(ThreadRoom, OneRoomForTheWalksOneAfterAnother) {
  const Lists* first = nullptr;
  {
    ThreadRoom<Lists> walk;
    walk->values.assign(100, 1);
    first = &*walk;
  }
  ThreadRoom<Lists> next;
  EXPECT_EQ(&*next, first);
  EXPECT_GE(next->values.capacity(), 100u);
  next->values.clear();
  {
    ThreadRoom<Lists> inner;
    EXPECT_NE(&*inner, &*next);
    inner->values.push_back(7);
    EXPECT_TRUE(next->values.empty());
  }
  const Lists* other = nullptr;
  std::thread([&] {
    ThreadRoom<Lists> there;
    other = &*there;
  }).join();
  EXPECT_NE(other, &*next);
}

// A walk that ends inside another leaves the outer walk's hold on the room.
TEST(ThreadRoom, AnInnerWalkLeavesTheOuterHold) {
  ThreadRoom<Lists> outer;
  { ThreadRoom<Lists> inner; }
  ThreadRoom<Lists> second_inner;
  EXPECT_NE(&*second_inner, &*outer);
}

}  // namespace
}  // namespace tolvarine::base
