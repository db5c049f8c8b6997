// The bar a tap inside an auditioned passage finds, and the loop it turns on,
// moves or ends.
#include "tolvarine/core/audition/bar_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tolvarine::core::audition {
namespace {

TEST(AuditionBarAt, TheFirstBarWithARangeWhoseBoxHoldsThePoint) {
  const std::vector<AuditionBar> bars{
      {std::nullopt, 0.1f, 0.3f, 0.2f, 0.3f},  // no range: never found
      {LoopRange{0.0f, 2.0f}, 0.1f, 0.3f, 0.2f, 0.3f}, {LoopRange{2.0f, 4.0f}, 0.3f, 0.5f, 0.2f, 0.3f},
      {LoopRange{9.0f, 9.5f}, 0.1f, 0.5f, 0.2f, 0.3f},  // under the first two: they come first
      {LoopRange{4.0f, 6.0f}, 0.1f, 0.3f, 0.5f, 0.6f},  // the next staff
  };
  const struct {
    float x, y;
    std::optional<LoopRange> found;
  } cases[] = {
      {0.2f, 0.25f, LoopRange{0.0f, 2.0f}},
      {0.3f, 0.25f, LoopRange{2.0f, 4.0f}},   // a box's right edge is the next bar's
      {0.1f, 0.25f, LoopRange{0.0f, 2.0f}},   // its left edge is its own
      {0.2f, 0.195f, LoopRange{0.0f, 2.0f}},  // 0.005 above the box
      {0.2f, 0.18f, std::nullopt},            // 0.02 above
      {0.2f, 0.305f, LoopRange{0.0f, 2.0f}},  // just below it
      {0.2f, 0.55f, LoopRange{4.0f, 6.0f}},
      {0.5f, 0.25f, std::nullopt},  // right of every box
      {NAN, 0.25f, std::nullopt},
      {0.2f, NAN, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(audition_bar_at(c.x, c.y, bars), c.found) << c.x << ", " << c.y;
  EXPECT_EQ(audition_bar_at(0.2f, 0.25f, {}), std::nullopt);
}

TEST(AuditionLoopToggle, TheSameBarTwiceTurnsItOnThenOffAnotherBarMovesIt) {
  const LoopRange first{0.0f, 2.0f}, second{2.0f, 4.0f};
  AuditionLoop loop;
  loop = toggle_audition_loop(loop, first);
  EXPECT_EQ(loop, (AuditionLoop{true, first}));
  loop = toggle_audition_loop(loop, first);
  EXPECT_FALSE(loop.on);
  loop = toggle_audition_loop(loop, first);
  loop = toggle_audition_loop(loop, second);
  EXPECT_EQ(loop, (AuditionLoop{true, second})) << "moved to the other bar";
  // A loop that is off over the same range turns on.
  EXPECT_TRUE(toggle_audition_loop({false, second}, second).on);
}

}  // namespace
}  // namespace tolvarine::core::audition
