/*
 * Covers how a room shares what its members see of the board. Scroll samples drive the strength of
 * a viewfinder, whose frame is worked out from a viewer's screen and span; pending viewer values
 * are held back until the board moves. Two further checks decide when the viewport and the page
 * layout are due to be sent, by comparing them with what was last sent and when. A final rule
 * settles a presenter's two-page view, keeping its outcome in flags the caller holds.
 */
#include "tolvarine/core/room/framing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::core {
namespace {

// Scrolls at `speed` points per second for `seconds`, sampled at 64 Hz
// (steps exact in binary) from `from`.
double scroll(ScrollSpeedTracker& t, double from, float speed, double seconds, float& y) {
  double now = from;
  for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
    now += 1.0 / 64;
    y += speed / 64;
    track_scroll_speed(t, now, {0, y});
  }
  return now;
}

TEST(RoomFraming, ScrollSpeedStartsTheViewfinderOnlyAboveTenPointsASecondAndFadesOverFiveSeconds) {
  struct Case {
    float speed;
    bool active;
    float strength_low, strength_high;
  } cases[] = {{0, false, 0, 0},         {10, false, 0, 0},        {9.5f, false, 0, 0},
               {11, true, 0.25f, 0.26f}, {800, true, 0.99f, 1.0f}, {5000, true, 0.99f, 1.0f}};
  for (const auto& c : cases) {
    ScrollSpeedTracker t;
    float y = 0;
    // One second is 64 samples. A speed of exactly 10 must not start the viewfinder, while 11
    // starts it at about a quarter of full strength.
    const double now = scroll(t, 0, c.speed, 1.0, y);
    EXPECT_EQ(t.active, c.active) << c.speed;
    EXPECT_GE(viewfinder_strength(t, now), c.strength_low) << c.speed;
    EXPECT_LE(viewfinder_strength(t, now), c.strength_high) << c.speed;
  }
  // Holding still: the strength fades as (1 - e/5)^2 and is gone at 5 s.
  ScrollSpeedTracker t;
  float y = 0;
  const double moved = scroll(t, 0, 2000, 0.5, y);
  // The peak is read before the hold, because the fade is measured against the strength reached
  // while moving.
  const float peak = t.peak_strength;
  // Halfway through the fade, at 2.5 s, (1 - 0.5)^2 leaves a quarter of the peak.
  double now = scroll(t, moved, 0, 2.5, y);
  EXPECT_NEAR(viewfinder_strength(t, now), peak * 0.25f, 0.02f);
  EXPECT_FALSE(t.moving);
  // This adds 166 whole samples, about 2.59 s, which takes the hold past 5 s in all.
  now = scroll(t, now, 0, 2.6, y);
  EXPECT_EQ(viewfinder_strength(t, now), 0.0f);
  // Two samples at the same instant change nothing.
  ScrollSpeedTracker same;
  track_scroll_speed(same, 1.0, {0, 0});
  // 500 points in no elapsed time has no finite speed, so this sample must not start the
  // viewfinder.
  track_scroll_speed(same, 1.0, {0, 500});
  EXPECT_FALSE(same.active);
}

TEST(RoomFraming, TheViewfinderIsTheViewersRegionCentredInTheViewport) {
  const base::Rect view{100, 50, 900, 650};  // 800 x 600
  const SizePair own{0.5f, 0.5f};
  // No rect means no frame is expected, either because the viewer sees the same region or because
  // the screen is unusable. 804 x 600 has an aspect of 1.34 against 1.333, within one per cent. An
  // 800 x 300 screen fits at full width and 300 high, centred at y = 350, hence 200 to 500. With
  // spans, the width is 800 * 0.25 / 0.5 = 400 and the height 600 * 0.125 / 0.5 = 150.
  struct Case {
    const char* what;
    std::optional<SizePair> screen;
    std::optional<Point> span;
    std::optional<base::Rect> rect;
  } cases[] = {
      {"the same aspect", SizePair{1600, 1200}, std::nullopt, std::nullopt},
      {"the same span", SizePair{400, 300}, Point{0.5f, 0.5f}, std::nullopt},
      {"within one per cent", SizePair{804, 600}, std::nullopt, std::nullopt},
      {"a shorter screen", SizePair{800, 300}, std::nullopt, base::Rect{100, 200, 900, 500}},
      {"a narrower screen", SizePair{300, 600}, std::nullopt, base::Rect{350, 50, 650, 650}},
      {"a smaller span", SizePair{800, 300}, Point{0.25f, 0.125f}, base::Rect{300, 275, 700, 425}},
      {"a larger span is cut to the viewport", SizePair{800, 300}, Point{2.0f, 0.25f}, base::Rect{100, 200, 900, 500}},
      {"no screen", std::nullopt, Point{0.25f, 0.25f}, std::nullopt},
      {"a screen of no height", SizePair{800, 0}, std::nullopt, std::nullopt},
      {"a screen not finite", SizePair{NAN, 300}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto frame = viewfinder_frame(c.screen, c.span, own, view);
    ASSERT_EQ(frame.has_value(), c.rect.has_value()) << c.what;
    if (!frame) continue;
    EXPECT_EQ(frame->rect, *c.rect) << c.what;
    // The margin is the space above the frame, equal to that below: 150 for a frame 300 high, and
    // 0 for one as tall as the viewport.
    const float margin = std::max((600 - c.rect->height()) / 2, 0.0f);
    EXPECT_FLOAT_EQ(frame->margin, margin) << c.what;
    EXPECT_EQ(frame->has_margin, margin > 0) << c.what;
  }
  // A span without the presenter's own span falls back to the screen's aspect.
  EXPECT_EQ(viewfinder_frame(SizePair{800, 300}, Point{0.25f, 0.125f}, std::nullopt, view)->rect,
            (base::Rect{100, 200, 900, 500}));
  // A viewport without area gives no frame.
  EXPECT_FALSE(viewfinder_frame(SizePair{800, 300}, std::nullopt, own, base::Rect{0, 0, 0, 0}));

  // The span is the share of the zoomed page that fits in the viewport: 300 / (600 * 0.5) = 1
  // across and 200 / (800 * 0.5) = 0.5 down.
  EXPECT_EQ(local_viewport_span({600, 800}, 0.5f, {300, 200}), (SizePair{1.0f, 0.5f}));
  // A page of no width, a zoom of zero and a negative viewport height each give no span.
  for (const auto& [page, zoom, viewport] : {std::tuple{SizePair{0, 800}, 0.5f, SizePair{300, 200}},
                                             std::tuple{SizePair{600, 800}, 0.0f, SizePair{300, 200}},
                                             std::tuple{SizePair{600, 800}, 0.5f, SizePair{300, -1}}})
    EXPECT_FALSE(local_viewport_span(page, zoom, viewport));
}

TEST(RoomFraming, AViewersPendingValuesAreShownFirstAndThenOnlyWhileTheBoardMoves) {
  std::optional<SizePair> screen_pending = SizePair{800, 300}, screen;
  std::optional<Point> span_pending = Point{0.5f, 0.5f}, span;
  // With nothing shown yet, pending values are taken even though the board is still, and the
  // pending slots are emptied.
  take_viewer_values(screen_pending, screen, span_pending, span, false);
  EXPECT_EQ(screen, (SizePair{800, 300}));
  EXPECT_EQ(span, (Point{0.5f, 0.5f}));
  EXPECT_FALSE(screen_pending || span_pending);
  screen_pending = SizePair{400, 300};
  span_pending = Point{0.25f, 0.25f};
  take_viewer_values(screen_pending, screen, span_pending, span, false);
  EXPECT_EQ(screen, (SizePair{800, 300}));  // held still
  // The pending values were not set again, so this passes only if the call on a still board left
  // them waiting.
  take_viewer_values(screen_pending, screen, span_pending, span, true);
  EXPECT_EQ(screen, (SizePair{400, 300}));
  EXPECT_EQ(span, (Point{0.25f, 0.25f}));
}

TEST(RoomFraming, TheViewportIsSentAtOnceForAPageOrSpanAndOtherwiseThrottled) {
  ViewportSent last;
  ViewportSample base;
  base.span = Point{0.5f, 0.5f};
  base.screen = {800, 600};
  // Nothing has been sent yet, so the first sample is due at once.
  EXPECT_TRUE(viewport_send_due(last, base, 0));
  last = {true, 10.0, base};
  // Builds a copy of the base sample with one change, so that a case differs from the last sent
  // sample just where it says.
  const auto with = [&](auto change) {
    ViewportSample s = base;
    change(s);
    return s;
  };
  // Times are in seconds, with the last sending at 10.0. The heartbeat needs more than two
  // seconds: 12.0 is not enough, 12.01 is. Thresholds differ by field: a span change of 0.003
  // counts, but the same change of the centre does not.
  struct Case {
    const char* what;
    ViewportSample sample;
    double at;
    bool due;
  } cases[] = {
      {"nothing changed", base, 10.5, false},
      {"held still two seconds", base, 12.0, false},
      {"the heartbeat", base, 12.01, true},
      {"the page, within 50 ms", with([](auto& s) { s.page = 1; }), 10.01, true},
      {"the span, within 50 ms", with([](auto& s) {
         s.span = Point{0.503f, 0.5f};
       }),
       10.01, true},
      {"a span change too small", with([](auto& s) {
         s.span = Point{0.501f, 0.5f};
       }),
       10.01, false},
      {"the span gone", with([](auto& s) { s.span.reset(); }), 10.01, true},
      {"the centre, within 50 ms", with([](auto& s) {
         s.centre = Point{0.6f, 0.5f};
       }),
       10.04, false},
      {"the centre, after 50 ms", with([](auto& s) {
         s.centre = Point{0.6f, 0.5f};
       }),
       10.06, true},
      {"the centre barely moved", with([](auto& s) {
         s.centre = Point{0.503f, 0.5f};
       }),
       10.06, false},
      {"the pointer came", with([](auto& s) {
         s.pointer = Point{0.1f, 0.1f};
       }),
       10.06, true},
      {"the pointer's page", with([](auto& s) { s.pointer_page = 3; }), 10.06, true},
      {"the own size, within 50 ms, with the centre", with([](auto& s) {
         // A new own size is sent without waiting, although the centre change beside it would have
         // to wait if it came alone.
         s.screen = {700, 600};
         s.centre = Point{0.6f, 0.5f};
       }),
       10.01, true},
  };
  for (const auto& c : cases) EXPECT_EQ(viewport_send_due(last, c.sample, c.at), c.due) << c.what;
  // With a pointer already sent, its movement is measured instead of its arrival: 0.004 is too
  // little, 0.006 is enough.
  last.sample.pointer = Point{0.1f, 0.1f};
  EXPECT_FALSE(viewport_send_due(last, with([](auto& s) { s.pointer = Point{0.104f, 0.1f}; }), 10.06));
  EXPECT_TRUE(viewport_send_due(last, with([](auto& s) { s.pointer = Point{0.106f, 0.1f}; }), 10.06));

  // Coordinates are printed with four decimals and screen sizes with one; a missing span prints as
  // none.
  EXPECT_EQ(viewport_debug_line(base, true),
            "[vp] send page=0 centre=(0.5000,0.5000) span=(0.5000,0.5000) my_screen=800.0x600.0 framing=real");
  EXPECT_EQ(viewport_debug_line(ViewportSample{}, false),
            "[vp] send page=0 centre=(0.5000,0.5000) span=none my_screen=0.0x0.0 framing=presence-only");
}

TEST(RoomFraming, ThePageLayoutIsRepeatedEveryFiveSecondsAndAPresenterDropsTwoPagesForABlockedMember) {
  // Times here are in milliseconds, with the last sending at 1000. The repeat is due at exactly
  // 5000 later, so 5999 is too early and 6000 is not. A change in either flag, or a true last
  // argument, makes it due after 1 ms.
  PageLayoutSent last{true, true, false, 1000};
  EXPECT_TRUE(page_layout_due({}, false, false, 0, false));
  EXPECT_FALSE(page_layout_due(last, true, false, 5999, false));
  EXPECT_TRUE(page_layout_due(last, true, false, 6000, false));
  EXPECT_TRUE(page_layout_due(last, false, false, 1001, false));
  EXPECT_TRUE(page_layout_due(last, true, true, 1001, false));
  EXPECT_TRUE(page_layout_due(last, true, false, 1001, true));

  // Just became presenter in two pages, nobody blocked: the wish is kept.
  SideBySideBlockers none, blocked{{"Ben"}, false};
  // Both flags are carried through the calls below, so their order matters. The first call copies
  // the wish into two_page because nothing is decided yet.
  bool two_page = false, decided = false;
  EXPECT_FALSE(decide_presenter_layout(two_page, decided, {false, true, &none}));
  EXPECT_TRUE(two_page);
  EXPECT_TRUE(decided);
  // A member arrives on a device without side-by-side view.
  EXPECT_EQ(decide_presenter_layout(two_page, decided, {false, true, &blocked}),
            "Switched to Single Page view because Ben joined on a device that does not support side-by-side view.");
  EXPECT_FALSE(two_page);
  // It stays off once that member has gone: it is decided once.
  EXPECT_FALSE(decide_presenter_layout(two_page, decided, {false, true, &none}));
  EXPECT_FALSE(two_page);
  // A presenter who follows keeps the wish and decides nothing.
  two_page = true;
  // Following clears decided, so the next turn as presenter starts from the wish again. The
  // blocked member has no effect here, and no message comes back.
  EXPECT_FALSE(decide_presenter_layout(two_page, decided, {true, true, &blocked}));
  EXPECT_TRUE(two_page);
  EXPECT_FALSE(decided);
}

}  // namespace
}  // namespace tolvarine::core
