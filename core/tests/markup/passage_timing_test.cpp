/*
 * Checks the timing arithmetic that ties score positions to seconds, and the overlay helpers that
 * build on it. One half turns a timeline into timed events at a tempo; the other projects a
 * follower's last anchor forward to a position and then to a window around it. The follower tests
 * start from one shared fixture and change single fields, so the order of those changes within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "tolvarine/core/markup/page_overlay.hpp"
#include "tolvarine/core/markup/passage_timing.hpp"

namespace tolvarine::core {
namespace {

TEST(PassageTiming, EventsAtTempo) {
  // Positions count whole notes: at 120 bpm one lasts 2 s, so 0.75 starts at 1.5 s.
  PassageTimeline<int> timeline{{{0.0, {60, 64, 60, 67}, 7}, {0.75, {}, 8}}, 1.0};
  std::vector<bool> flags;
  auto events = passage_events_at_tempo(timeline, 120, true, [&](std::uint8_t p, bool flag) {
    flags.push_back(flag);
    return int{p};
  });
  ASSERT_EQ(events.size(), 2u);
  // Pitches come out highest first with the repeated 60 dropped, and the callback runs once for
  // each pitch that is left, hence three flags.
  EXPECT_EQ(events[0].notes, (std::vector<int>{67, 64, 60}));
  EXPECT_EQ(events[0].start_secs, 0);
  EXPECT_EQ(events[0].end_secs, 1.5f);
  EXPECT_EQ(events[0].extra, 7);
  EXPECT_EQ(events[1].start_secs, 1.5f);
  EXPECT_EQ(events[1].end_secs, 2.0f);  // the passage's length
  EXPECT_EQ(flags, (std::vector<bool>{true, true, true}));

  const auto slow = passage_events_at_tempo(PassageTimeline<int>{{{0.25, {}, 0}}, 0.5}, 0, false,
                                            [](std::uint8_t, bool) { return 0; });
  EXPECT_EQ(slow[0].start_secs, 60);  // 0 bpm counts as 1: a quarter lasts a minute
}

// At time t the projected position is 2.0 + (t - 20) at one second per unit. The look-ahead base 1
// is the index of onset 2.0, so the next onset, 3.0, limits the projection.
FollowerState<char> follower() {
  FollowerState<char> f;
  f.start_time = 10;
  f.last_heard_time = 20;
  f.anchor_time = 20;
  f.anchor_position = 2.0;
  f.expected_onsets = {1.0, 2.0, 3.0};
  f.look_ahead_base = 1;
  f.look_ahead_count = 0;
  f.seconds_per_unit = 1;
  f.units = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {4, 'd'}};
  f.end_position = 5;
  return f;
}

TEST(PassageTiming, FollowPosition) {
  FollowerState<char> f = follower();
  auto p = follow_position_at(f, 20.5);
  // Time 20.5 projects to 2.5, a quarter of the way through the unit that runs from 2 to 4.
  ASSERT_TRUE(p);
  EXPECT_EQ(p->payload, 'c');
  EXPECT_FLOAT_EQ(p->fraction, 0.25f);
  EXPECT_EQ(p->time, 20);
  // Never past the next expected onset: at most 2.999.
  p = follow_position_at(f, 23.9);
  EXPECT_FLOAT_EQ(p->fraction, static_cast<float>(0.999 / 2));
  EXPECT_EQ(follow_position_at(f, 24.1), std::nullopt);  // quiet for more than 4 s
  // A time before the start time of 10 gives the beginning of the first unit, not an empty result.
  p = follow_position_at(f, 5);
  EXPECT_EQ(p->payload, 'a');
  EXPECT_EQ(p->fraction, 0);
  EXPECT_EQ(p->time, 5);

  // A held position replaces the projection, which would be 3 limited to 2.999 here. A held
  // position before the first unit gives nothing.
  f.held = true;
  f.held_position = 4.5;
  EXPECT_EQ(follow_position_at(f, 21)->payload, 'd');
  f.held_position = -1;
  EXPECT_EQ(follow_position_at(f, 21), std::nullopt);
  f.held = false;
  f.look_ahead_base.reset();  // limited by the first expected onset, yet not behind the anchor
  // The first onset would limit the position to 0.999, but the anchor lifts it back to 2.0, the
  // very start of its unit.
  EXPECT_FLOAT_EQ(follow_position_at(f, 22)->fraction, 0);
}

TEST(PassageTiming, FollowWindow) {
  const FollowerState<char> f = follower();
  const auto w = follow_window(f, 20.5, 1.0, 1.0);  // position 2.5, window 1.5 .. 3.5
  // The five points are the window's start, the boundary at 2 twice (end of one unit, start of the
  // next), the current position and the window's end. The end at 3.5 lies past onset 3.0, so that
  // limit holds for the current position only.
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[0].payload, 'b');
  EXPECT_FLOAT_EQ(w[0].fraction, 0.5f);
  EXPECT_FLOAT_EQ(w[0].offset, -1);
  EXPECT_FLOAT_EQ(w[1].fraction, 1);
  EXPECT_EQ(w[2].payload, 'c');
  EXPECT_FLOAT_EQ(w[3].fraction, 0.25f);  // the current position
  EXPECT_FLOAT_EQ(w[3].offset, 0);
  EXPECT_FLOAT_EQ(w[4].fraction, 0.75f);
  EXPECT_TRUE(follow_window(f, 30, 1, 1).empty());
}

TEST(PageOverlay, LiveFollowWindow) {
  AudioTrackerState<char> t;
  EXPECT_TRUE(live_follow_window(t, 1, 1).empty());
  t.sample_rate = 1000;
  t.follower = follower();
  // The clock is frames divided by sample rate: 24.0 s, exactly 4 s after the last sound, which is
  // still allowed.
  t.frames = 24'000;  // 4.0 s of quiet
  EXPECT_FALSE(live_follow_window(t, 1, 1).empty());
  t.follower->expected_onsets = {1.0, 2.0, 4.995};
  t.follower->end_position = 5;
  t.frames = 24'100;  // 4.1 s, projected to 4.994: within 0.01 of the end
  t.follower->units = {{0, 'a'}};
  EXPECT_TRUE(live_follow_window(t, 1, 1).empty());
  t.follower->look_ahead_base = 2;  // already the last expected onset
  EXPECT_TRUE(live_follow_window(t, 1, 1).empty());
  // An empty window does not count as skipped; the mode decides that.
  EXPECT_FALSE(follow_window_skipped(t));
  t.mode = 2;
  EXPECT_TRUE(follow_window_skipped(t));
}

TEST(PageOverlay, VoicesSeparatorsAndBars) {
  // With voice 1 selected, 0 and 7 pass as well while 2 is stopped. A selection of 0 lets every
  // tested voice through.
  for (std::uint8_t v : {0, 1, 7}) EXPECT_TRUE(voice_passes_filter(v, true, 1)) << int(v);
  EXPECT_FALSE(voice_passes_filter(2, true, 1));
  EXPECT_TRUE(voice_passes_filter(2, false, 1));
  EXPECT_TRUE(voice_passes_filter(3, true, 3));
  EXPECT_TRUE(voice_passes_filter(9, true, 0));

  auto system = [](float left, float right, std::vector<Band> bands) {
    SystemMap s;
    s.bounds = {left, 0, right, 100};
    s.bands = std::move(bands);
    return s;
  };
  const std::vector<PageMap> map = {{2,
                                     {system(10, 90, {{1, 5, 15}, {1, 20, 30}, {2, 35, 45}}), system(10, 90, {}),
                                      system(0, 50, {{1, 60, 70}, {2, 70, 80}, {1, 80, 90}})}}};
  // The two bands of instrument 1 form one run, so the gap from 15 to 20 gets no line. The top
  // line is the first band's top, 5, not the system's 0, and the system without bands adds
  // nothing.
  EXPECT_EQ(instrument_separator_lines(map, 2),
            (std::vector<SeparatorLine>{
                {5, 10, 90}, {30, 10, 90}, {45, 10, 90}, {60, 0, 50}, {70, 0, 50}, {80, 0, 50}, {90, 0, 50}}));
  EXPECT_TRUE(instrument_separator_lines(map, 3).empty());

  EXPECT_EQ(bar_window(1, 10, true, true), (BarWindow{1, 1, 2}));
  EXPECT_EQ(bar_window(10, 10, true, true), (BarWindow{10, 9, 10}));
  EXPECT_EQ(bar_window(5, 10, false, true), (BarWindow{5, 5, 6}));
  const BarWindow w = bar_window(1, 10, true, true);
  // A context bar lies in the window but is not the current bar, so of 1 and 2 only 2 counts.
  EXPECT_TRUE(is_context_bar(w, 2));
  EXPECT_FALSE(is_context_bar(w, 1));
  EXPECT_FALSE(is_context_bar(w, 3));
}

}  // namespace
}  // namespace tolvarine::core
