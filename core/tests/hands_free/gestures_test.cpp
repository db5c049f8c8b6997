// Face gestures and head steps on recorded sequences of face measures: each
// frame's blink, mouth and yaw scores with its time, as the camera thread
// hands them over.
#include "tolvarine/core/hands_free/gestures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::core::hands_free {
namespace {

struct Frame {
  std::uint64_t ms;
  float eyes, right, left, yaw;
};

// The gestures a sequence fires, one frame every 33 ms between the listed
// frames holding the listed values.
std::vector<std::pair<std::uint64_t, NavAction>> play(FaceGestureState& s, const std::vector<Frame>& frames) {
  std::vector<std::pair<std::uint64_t, NavAction>> out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::uint64_t end = i + 1 < frames.size() ? frames[i + 1].ms : frames[i].ms + 1;
    for (std::uint64_t t = frames[i].ms; t < end; t += 33) {
      const Frame& f = frames[i];
      if (auto e = detect_face_gesture(s, {f.eyes, f.eyes, f.right, f.left, f.yaw}, t)) out.emplace_back(t, e->action);
    }
  }
  return out;
}

TEST(FaceGestures, ALongBlinkFiresOncePerClosingAfterItsHold) {
  FaceGestureState s;
  // Medium: closed at 0.5, 700 ms; opened at 0.2; 1000 ms cool-down.
  auto fired = play(s, {{0, 0.1f, 0, 0, 0}, {100, 0.6f, 0, 0, 0}, {750, 0.1f, 0, 0, 0}, {1000, 0, 0, 0, 0}});
  EXPECT_TRUE(fired.empty()) << "650 ms is too short";
  fired = play(s, {{2000, 0.6f, 0, 0, 0},
                   {6000, 0.3f, 0, 0, 0},
                   {6200, 0.6f, 0, 0, 0},
                   {7500, 0.15f, 0, 0, 0},
                   {7600, 0.6f, 0, 0, 0},
                   {8500, 0, 0, 0, 0}});
  // Held 700 ms fires; held on, or half opened (0.3) and closed again, not;
  // opened (0.15) and closed again, after the cool-down, fires again.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(double(fired[0].first), 2000 + 700, 33);
  EXPECT_EQ(fired[0].second, NavAction::PageDown);
  EXPECT_NEAR(double(fired[1].first), 7600 + 700, 33);
}

TEST(FaceGestures, LipsFireTheirSideAndNeedNeutralBetween) {
  FaceGestureState s;
  auto fired = play(s, {{0, 0, 0, 0.45f, 0}, {400, 0, 0, 0.45f, 0}});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].second, NavAction::ScrollUp);  // lip left's default
  EXPECT_NEAR(double(fired[0].first), 250, 33);
  // Not neutral in between: nothing more, however long.
  EXPECT_TRUE(play(s, {{1500, 0, 0, 0.3f, 0}, {2000, 0, 0, 0.45f, 0}, {3000, 0, 0, 0, 0}}).empty());
  // Equal ratios go right; inverted lips swap the actions.
  s.config.mapping.invert_lips = true;
  fired = play(s, {{3100, 0, 0.5f, 0.5f, 0}, {3500, 0, 0, 0, 0}});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].second, NavAction::ScrollUp);  // right, inverted
}

TEST(FaceGestures, LookingAwayPausingAndDisabledActions) {
  FaceGestureState s;
  // Turned to 35 degrees mid-blink: reset; at 25 still ignored; at 20 back.
  auto fired = play(
      s,
      {{0, 0.6f, 0, 0, 0}, {400, 0.6f, 0, 0, 35}, {900, 0.6f, 0, 0, 25}, {1700, 0.6f, 0, 0, 20}, {2500, 0, 0, 0, 0}});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(double(fired[0].first), 1700 + 700, 33);
  // No face reads as looking away.
  detect_face_gesture(s, kNoFace, 3000);
  EXPECT_TRUE(s.readings.looking_away);

  FaceGestureState p;
  play(p, {{0, 0.6f, 0, 0, 0}, {400, 0.6f, 0, 0, 0}});
  set_gesture_paused(p, true);
  EXPECT_TRUE(play(p, {{400, 0.6f, 0, 0, 0}, {2000, 0.6f, 0, 0, 0}}).empty());
  set_gesture_paused(p, false);
  fired = play(p, {{2000, 0.6f, 0, 0, 0}, {3000, 0.6f, 0, 0, 0}});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_GE(fired[0].first, 2000u + 700) << "held again from the start";

  FaceGestureState d;
  d.config.mapping.lip_right = NavAction::Disabled;
  EXPECT_TRUE(play(d, {{0, 0, 0.5f, 0, 0}, {400, 0, 0.5f, 0, 0}}).empty());
  EXPECT_FALSE(d.lips_armed) << "a disabled gesture still disarms";
  EXPECT_GT(d.cooldown_until_ms, 0u);
}

TEST(FaceGestures, TheScrollShareIsClamped) {
  EXPECT_EQ(gesture_scroll_fraction(NAN), 0.3f);
  EXPECT_EQ(gesture_scroll_fraction(2), 1.0f);
  EXPECT_EQ(gesture_scroll_fraction(0.01f), 0.05f);
  FaceGestureState s;
  s.config.mapping.scroll_percent = 0.33f;
  s.config.sensitivity.lip_right = GestureSensitivity::Low;  // 0.55 to fire
  EXPECT_TRUE(play(s, {{0, 0, 0.5f, 0, 0}, {500, 0, 0, 0, 0}}).empty());
  std::optional<GestureEvent> e;
  for (std::uint64_t t = 1000; t < 1500 && !e; t += 33) e = detect_face_gesture(s, {0, 0, 0.6f, 0, 0}, t);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->scroll_fraction, 0.33f);
}

TEST(HeadTilt, OneStepPerTiltWithARefractoryTime) {
  HeadTiltDetector h;
  EXPECT_FALSE(h.reading(5, 0)) << "off";
  h.set_on(true, head_tilt_thresholds(Sensitivity::Medium));  // 12 degrees, 6 neutral, 250 ms, 1000 ms
  std::vector<std::pair<std::uint64_t, HeadStep>> steps;
  const auto feed = [&](std::uint64_t from, std::uint64_t to, float pitch) {
    for (std::uint64_t t = from; t < to; t += 50)
      if (auto s = h.reading(pitch, t)) steps.emplace_back(t, *s);
  };
  feed(0, 500, 0);      // the baseline
  feed(500, 800, 13);   // raised and held: one step after 250 ms
  feed(800, 900, 3);    // back within the neutral band
  feed(900, 1800, 13);  // raised again: held, but a second must pass since the step
  feed(1800, 1900, 3);
  feed(1900, 3200, -14);  // lowered and held on: one step only
  feed(3200, 3300, 13);   // raised straight from lowered: still latched until neutral
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (std::pair<std::uint64_t, HeadStep>{750, HeadStep::Raised}));
  EXPECT_EQ(steps[1], (std::pair<std::uint64_t, HeadStep>{1750, HeadStep::Raised}));
  EXPECT_EQ(steps[2], (std::pair<std::uint64_t, HeadStep>{2750, HeadStep::Lowered}));
  EXPECT_FALSE(h.reading(NAN, 3300));
}

}  // namespace
}  // namespace tolvarine::core::hands_free
