// Fingers on a touch screen through real frames: the first finger is the
// pointer, a finger held still is a long touch that ends its press without
// a click, and two fingers pinch.
#include "tolvarine/client/toolkit/touch.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

namespace {

TouchEvent finger(std::uint32_t id, GesturePhase phase, Point at) { return {id, phase, at}; }

// Clicks and presses add up over the frames of a test, while a long touch or pinch stays here
// after the frame that reported it, until the test resets it. A test can therefore run several
// frames and look afterwards.
struct Seen {
  int clicks = 0;
  int presses = 0;
  std::optional<Point> long_touch;
  std::optional<Pinch> pinch;
};

struct TouchRig {
  Seen seen;
  // The callback writes to seen through this. So seen is declared before rig and exists before any
  // frame can run, and a TouchRig must stay where it was built.
  ui::WidgetRig rig{[this](Context& c) {
    const ui::Response r = ui::add_widget("button", {300, 300}, ui::Sense::Click);
    seen.clicks += r.clicked;
    seen.presses += r.pressed;
    if (auto at = frame_long_touch(c)) seen.long_touch = at;
    if (auto p = frame_pinch(c)) seen.pinch = p;
  }};
  // One frame without touches, so the button has already been laid out when the first finger comes
  // down.
  TouchRig() { rig.frame(); }
  // One frame with these touch events handed over before it.
  void frame(std::vector<TouchInput> events = {}) {
    queue_touch_input(rig.context(), std::move(events));
    rig.frame();
  }
};

}  // namespace

TEST(Touch, ATapOfOneFingerIsAClick) {
  TouchRig t;
  const Point at{50, 50};
  // Down and up are handed over together. The two frames after it leave room for a press and
  // release that are spread over several frames, and the sum must still be exactly one click.
  t.frame({finger(7, GesturePhase::Begin, at), finger(7, GesturePhase::End, at)});
  t.rig.frame();
  t.rig.frame();
  EXPECT_EQ(t.seen.clicks, 1);
  EXPECT_FALSE(t.seen.long_touch);
}

TEST(Touch, AFingerHeldStillBecomesOneLongTouchAndItsReleaseIsNoClick) {
  TouchRig t;
  const Point at{60, 70};
  t.frame({finger(1, GesturePhase::Begin, at)});
  // A little trembling stays a long touch.
  t.frame({finger(1, GesturePhase::Update, {at.x + 3, at.y - 2})});
  // Together with the frames before it this stays under the half second, so nothing may have been
  // reported yet.
  t.rig.wait(0.4);
  EXPECT_FALSE(t.seen.long_touch) << "not yet half a second";
  int fired = 0;
  // Twelve frames carry the finger past the half second and beyond. The context is asked again
  // after each frame, so a report that lingered into a second frame would count twice.
  for (int i = 0; i < 12; ++i) {
    t.rig.frame();
    if (frame_long_touch(t.rig.context())) ++fired;
  }
  EXPECT_EQ(fired, 1) << "reported in one frame only";
  ASSERT_TRUE(t.seen.long_touch);
  // The trembling moved the finger to x = 63, yet the report must give the 60 it started from.
  EXPECT_FLOAT_EQ(t.seen.long_touch->x, at.x) << "where the finger came down";
  t.frame({finger(1, GesturePhase::End, at)});
  t.rig.wait(0.1);
  EXPECT_EQ(t.seen.clicks, 0);
}

TEST(Touch, AFingerThatMovesIsNoLongTouch) {
  TouchRig t;
  t.frame({finger(1, GesturePhase::Begin, {50, 50})});
  // Two units past the slop are enough to rule the long touch out. Coming back to the starting
  // point must not revive it, even after a full second of rest.
  t.frame({finger(1, GesturePhase::Update, {50, 50 + kLongTouchSlop + 2})});
  t.frame({finger(1, GesturePhase::Update, {50, 50})});
  t.rig.wait(1.0);
  EXPECT_FALSE(t.seen.long_touch);
}

TEST(Touch, AHeldFingerAsksForTheFrameOfItsLongTouch) {
  TouchRig t;
  Context& c = t.rig.context();
  (void)c.repaint_signal()->take();
  t.frame({finger(1, GesturePhase::Begin, {50, 50})});
  // The take before the touch emptied the signal, so a time found here was asked for by the frame
  // that saw the finger come down.
  const auto due = c.repaint_signal()->take();
  ASSERT_TRUE(due) << "no one else would ask for a frame while the finger rests";
  // The 300 ms leave slack below the half second for the time the frame itself takes, but still
  // tell a timed request from one for an immediate frame.
  EXPECT_GT(*due - Clock::now(), std::chrono::milliseconds(300));
}

TEST(Touch, TwoFingersPinchAndTheFirstOnesPressEndsWithoutAClick) {
  TouchRig t;
  t.frame({finger(1, GesturePhase::Begin, {100, 100})});
  t.frame({finger(2, GesturePhase::Begin, {140, 100})});
  EXPECT_FALSE(t.seen.pinch) << "a second finger alone changes no scale";
  // The distance grows from 40 to 80, a factor of 2, and the centre is halfway between x = 100 and
  // x = 180.
  t.frame({finger(2, GesturePhase::Update, {180, 100})});
  ASSERT_TRUE(t.seen.pinch);
  EXPECT_FLOAT_EQ(t.seen.pinch->factor, 2.0f) << "the distance doubled";
  EXPECT_FLOAT_EQ(t.seen.pinch->centre.x, 140.0f);
  // Cleared so that the next check can't pass on the pinch just seen.
  t.seen.pinch.reset();
  // Both fingers move in one frame: the changes multiply.
  t.frame({finger(2, GesturePhase::Update, {140, 100}), finger(1, GesturePhase::Update, {120, 100})});
  ASSERT_TRUE(t.seen.pinch);
  // Taken in order, the second finger brings the distance from 80 to 40 and the first then from 40
  // to 20: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(t.seen.pinch->factor, 0.25f);
  t.frame({finger(2, GesturePhase::End, {140, 100})});
  t.frame({finger(1, GesturePhase::End, {120, 100})});
  t.rig.wait(1.0);
  EXPECT_EQ(t.seen.clicks, 0);
  EXPECT_FALSE(t.seen.long_touch) << "a pinch is no long touch";
}

TEST(Touch, PinchesOfATouchpadMultiplyInAFrameAndBadScalesAreLeftOut) {
  struct Case {
    std::vector<float> scales;
    std::optional<float> factor;
  };
  // Scales within one frame multiply, as in 1.25 * 0.8 * 2 = 2, and a lone 1 reports no pinch.
  // Zero, negative, infinite and NaN scales are skipped one by one, so a good scale beside them
  // still counts.
  const Case cases[] = {
      {{1.25f}, 1.25f},
      {{1.25f, 0.8f, 2.0f}, 2.0f},
      {{1.0f}, std::nullopt},
      {{0.0f}, std::nullopt},
      {{-2.0f, 1.5f}, 1.5f},
      {{std::numeric_limits<float>::infinity()}, std::nullopt},
      {{std::numeric_limits<float>::quiet_NaN(), 0.5f}, 0.5f},
  };
  for (const Case& c : cases) {
    TouchRig t;
    std::vector<TouchInput> events;
    for (float s : c.scales) events.emplace_back(PinchEvent{GesturePhase::Update, {10, 20}, s});
    t.frame(std::move(events));
    // The message reads the first scale, so each case needs at least one.
    ASSERT_EQ(t.seen.pinch.has_value(), c.factor.has_value()) << c.scales.size() << " " << c.scales[0];
    if (c.factor) {
      EXPECT_FLOAT_EQ(t.seen.pinch->factor, *c.factor);
    }
  }
}

}  // namespace tolvarine::client::toolkit
