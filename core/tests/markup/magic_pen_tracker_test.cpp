/*
 * Feeds a hold tracker hand-made points and times to see when resting the pen turns a stroke into
 * a shape. A stroke opens with begin, takes points that carry their own time and closes with
 * finish; adding a point and finishing can both run the recogniser. The recogniser counts its
 * calls, so a recognition that was never tried can be told from one that found nothing.
 */
#include "tolvarine/core/markup/magic_pen_tracker.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// The recogniser's answer stands in for a shape: the number of points it saw.
struct Recogniser {
  int calls = 0;
  bool finds = true;
  std::optional<std::size_t> operator()(std::span<const Point> points, bool option) {
    EXPECT_TRUE(option);
    ++calls;
    return finds ? std::optional<std::size_t>(points.size()) : std::nullopt;
  }
};

using Tracker = InkHoldTracker<std::size_t>;

// An unlisted hold time falls back to 220 and not to the nearest choice: 0 is closer to 160 but
// still gives 220. The tracker keeps the delay in seconds, so 300 ms becomes 0.3.
TEST(MagicPen, PackSettings) {
  const std::pair<std::uint32_t, std::uint32_t> holds[] = {{250, 220}, {160, 160}, {220, 220}, {300, 300}, {0, 220}};
  for (auto [in, out] : holds) EXPECT_EQ(pack_magic_pen_settings(true, false, in).hold_duration_ms, out);
  const Tracker t(pack_magic_pen_settings(false, true, 300));
  EXPECT_DOUBLE_EQ(t.hold_delay, 0.3);
  EXPECT_TRUE(t.enabled);
  EXPECT_FALSE(t.active);
}

TEST(MagicPen, HoldRecognisesOncePerHold) {
  Recogniser rec;
  Tracker t(pack_magic_pen_settings(true, true, 220));
  hold_tracker_begin(t, 0, 0, 0.0);
  hold_tracker_add_point(t, 10, 0, 0.1, rec);  // armed, anchor (10, 0) at 0.1
  hold_tracker_add_point(t, 11, 0, 0.3, rec);  // resting, not yet long enough
  EXPECT_EQ(rec.calls, 0);
  hold_tracker_add_point(t, 12, 0, 0.32, rec);
  EXPECT_EQ(rec.calls, 1);
  // The start and the three added points make four.
  EXPECT_EQ(t.shape, 4u);
  hold_tracker_add_point(t, 12, 1, 0.9, rec);
  EXPECT_EQ(rec.calls, 1);
  // Moving on 8.5 from the rest point drops the shape; resting again recognises anew.
  hold_tracker_add_point(t, 18.5f, 0, 1.0, rec);
  EXPECT_FALSE(t.shape);
  hold_tracker_add_point(t, 18.5f, 0, 1.25, rec);
  EXPECT_EQ(rec.calls, 2);
  EXPECT_EQ(t.recognitions, 2u);
  EXPECT_EQ(hold_tracker_finish(t, std::nullopt, 1.3, rec), 7u);
  EXPECT_FALSE(t.active);
  // An idle tracker ignores points.
  hold_tracker_add_point(t, 50, 50, 2.0, rec);
  EXPECT_EQ(t.points.size(), 7u);
}

TEST(MagicPen, NeverArmedOrDisabledGivesNothing) {
  Recogniser rec;
  Tracker near(pack_magic_pen_settings(true, true, 160));
  hold_tracker_begin(near, 0, 0, 0.0);
  hold_tracker_add_point(near, 8, 0, 0.1, rec);
  // The distances from the start are 8 and about 7.07, too short to arm the tracker, so even a
  // rest of 4.9 s calls nothing.
  hold_tracker_add_point(near, 5, 5, 5.0, rec);
  EXPECT_EQ(hold_tracker_finish(near, Point{4, 4}, 9.0, rec), std::nullopt);
  EXPECT_EQ(rec.calls, 0);

  Tracker off(pack_magic_pen_settings(true, false, 160));
  hold_tracker_begin(off, 0, 0, 0.0);
  hold_tracker_add_point(off, 20, 0, 0.1, rec);
  hold_tracker_add_point(off, 20, 0, 5.0, rec);
  EXPECT_EQ(hold_tracker_finish(off, std::nullopt, 9.0, rec), std::nullopt);
  EXPECT_EQ(rec.calls, 0);
}

TEST(MagicPen, FinishRunsTheHoldCheck) {
  Recogniser rec;
  Tracker t(pack_magic_pen_settings(true, true, 220));
  hold_tracker_begin(t, 0, 0, 0.0);
  hold_tracker_add_point(t, 20, 0, 1.0, rec);
  EXPECT_EQ(hold_tracker_finish(t, std::nullopt, 1.2, rec), std::nullopt);  // too early
  hold_tracker_begin(t, 0, 0, 2.0);
  hold_tracker_add_point(t, 20, 0, 2.5, rec);
  // Two points and not four: begin dropped the earlier stroke, and finishing without a last point
  // adds none.
  EXPECT_EQ(hold_tracker_finish(t, std::nullopt, 2.72, rec), 2u);
  EXPECT_EQ(rec.calls, 1);
  rec.finds = false;
  hold_tracker_begin(t, 0, 0, 3.0);
  hold_tracker_add_point(t, 20, 0, 3.5, rec);
  EXPECT_EQ(hold_tracker_finish(t, Point{21, 0}, 4.0, rec), std::nullopt);
  // The count rose, so the recogniser ran and its empty answer was passed on.
  EXPECT_EQ(rec.calls, 2);
}

}  // namespace
}  // namespace tolvarine::core
