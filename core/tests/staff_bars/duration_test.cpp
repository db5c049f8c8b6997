/*
 * Checks how long a staff bar lasts and which of its events sounds at a given second. Both answers
 * rest on the same event lengths, counted in quarter-note beats with a dot adding half, and on a
 * tempo kept to 30..240, so a change to either rule shows in both tests. The first runs whole bars
 * through staff_bar_duration; the second walks one bar by time through staff_bar_event_at.
 */
#include "tolvarine/core/staff_bars/duration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace tolvarine::core {
namespace {

using V = NoteValue;

TEST(StaffBarDuration, ValuesDotsAndTheTempoKeptInRange) {
  struct Case {
    const char* name;
    std::vector<StaffEvent> events;
    std::uint16_t tempo;
    StaffBarDuration want;
  };
  const StaffEvent quarter{V::Quarter, false, {{0, StaffAccidental::None}}};
  const StaffEvent rest{V::Quarter, false, {}};
  const Case cases[] = {
      {"four quarters at 120", {quarter, quarter, quarter, quarter}, 120, {2.0f, 120}},
      {"a dotted half and a quarter at 60", {{V::Half, true, {}}, quarter}, 60, {4.0f, 60}},
      {"a rest lasts as a note", {rest, quarter}, 60, {2.0f, 60}},
      {"a whole note is four beats", {{V::Whole, false, {}}}, 240, {1.0f, 240}},
      {"a dotted 64th", {{V::SixtyFourth, true, {}}}, 60, {0.09375f, 60}},
      {"too slow counts as 30", {quarter}, 10, {2.0f, 30}},
      {"too fast counts as 240", {{V::Whole, false, {}}}, 1000, {1.0f, 240}},
      {"no tempo at all counts as 30", {quarter}, 0, {2.0f, 30}},
      {"an empty bar", {}, 90, {0.0f, 90}},
  };
  for (const Case& c : cases) {
    StaffBarData bar;
    bar.events = c.events;
    const StaffBarDuration got = staff_bar_duration(bar, c.tempo);
    // The returned tempo is the one in force after clamping, not the one passed in: a quarter at
    // 10 gives 2 s and tempo 30.
    EXPECT_EQ(got.tempo, c.want.tempo) << c.name;
    EXPECT_FLOAT_EQ(got.seconds, c.want.seconds) << c.name;
  }
  // The longest bar the staff tool allows: 64 dotted whole notes at 30.
  StaffBarData longest;
  longest.events.assign(64, StaffEvent{V::Whole, true, {}});
  // A dotted whole is 6 beats, or 12 s at tempo 30, so 64 of them last 768 s.
  EXPECT_FLOAT_EQ(staff_bar_duration(longest, 30).seconds, 768.0f);
}

TEST(StaffBarEventAt, TheEventThatSoundsFollowsTheTime) {
  StaffBarData bar;
  // A quarter, a half and an eighth rest: at 60 they sound over [0, 1),
  // [1, 3) and [3, 3.5).
  bar.events = {{V::Quarter, false, {{0, StaffAccidental::None}}},
                {V::Half, false, {{2, StaffAccidental::None}}},
                {V::Eighth, false, {}}};
  struct Case {
    std::uint16_t tempo;
    float secs;
    std::optional<std::size_t> want;
  };
  // A span includes its start and excludes its end: 1.0 s is already event 1, and 3.5 s, where the
  // bar ends, gives none. A rest is reported like a note, so 3.2 s gives event 2.
  const Case cases[] = {
      {60, 0.0f, 0},
      {60, 0.999f, 0},
      {60, 1.0f, 1},
      {60, 2.9f, 1},
      {60, 3.2f, 2},
      {60, 3.5f, std::nullopt},
      {60, -0.1f, std::nullopt},
      {60, std::nanf(""), std::nullopt},
      {60, INFINITY, std::nullopt},
      {120, 0.6f, 1},
      // Kept to 30..240: 10 reads as 30 (a quarter lasts 2 s), 300 as 240.
      {10, 1.9f, 0},
      {10, 2.1f, 1},
      {300, 0.3f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(staff_bar_event_at(bar, c.tempo, c.secs), c.want) << c.tempo << " " << c.secs;
  EXPECT_EQ(staff_bar_event_at(StaffBarData{}, 60, 0), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::core
