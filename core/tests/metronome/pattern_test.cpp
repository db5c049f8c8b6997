/*
 * Checks how metronome settings become one repeating cycle of timed clicks, and which bars of that
 * cycle stay silent. Gap and anchor patterns each have their own period; the cycle must be long
 * enough for both to repeat, and a click survives only where both allow it. Bars, beats and slots
 * count from 0. The last test follows a moving phase and counts the bars it passed.
 */
#include "tolvarine/core/metronome/pattern.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tolvarine::core {
namespace {

using GapKind = GapPattern::Kind;
using AnchorKind = SparseAnchorMode::Kind;

PulseStrengtheningConfig pulse_of(GapPattern gap, SparseAnchorMode anchor = {}) { return {gap, anchor, false}; }
GapPattern periodic(std::uint8_t on, std::uint8_t silent) { return {GapKind::Periodic, on, silent, 0}; }
GapPattern random_drop(std::uint8_t percent) { return {GapKind::RandomDrop, 0, 0, percent}; }

// Lists the silent bars in ascending order, which the comparisons with sorted vectors below depend
// on.
std::vector<std::uint32_t> silent_bars(const PulseStrengtheningConfig& pulse, std::uint32_t count) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t b = 0; b < count; ++b)
    if (!bar_audible(b, pulse)) out.push_back(b);
  return out;
}

struct ClickCase {
  const char* name;
  std::uint16_t bpm;
  std::uint8_t beats;
  MetronomeSound sound;
  bool accent;
  PulseStrengtheningConfig pulse;
  std::uint32_t cycle_ms, cycle_beats;
  // Slots divide the whole cycle evenly, so a time is slot * cycle_ms / slot count, rounded down.
  // As the cases show, the sound is 4 for an accented woodblock and 3 for a plain one, 0 for the
  // accented high click and 1 for the low one.
  std::vector<ClickEvent> events;  // {time, slot, slot count, sound}
};

TEST(MetronomePattern, ClickPatterns) {
  constexpr MetronomeSound wood = MetronomeSound::Woodblock, high_low = MetronomeSound::HighLow;
  const PulseStrengtheningConfig all{}, offbeats = pulse_of({}, {AnchorKind::OffbeatsOnly, 0}),
                                        backbeats = pulse_of({}, {AnchorKind::BackbeatsOnly, 0}),
                                        downbeats = pulse_of({}, {AnchorKind::DownbeatOnly, 0}),
                                        gap_and_anchor = pulse_of(periodic(2, 1), {AnchorKind::DownbeatEveryNBars, 2});
  // Offbeats need two slots per beat, so 3/4 has 6 slots and slot 1 falls at 250 ms. In the 2+1
  // case the periods 3 and 2 give 6 bars, or 12 beats. Bars 0, 2 and 4 are anchored, but bar 2 is
  // silent, which leaves slots 0 and 8. Backbeats fall back to the downbeat in 3/4 and 1/4. Two
  // beats at 70 bpm last 1714.28 ms, cut to 1714.
  const ClickCase cases[] = {
      {"4/4 at 80", 80, 4, wood, true, all, 3000, 4, {{0, 0, 4, 4}, {750, 1, 4, 3}, {1500, 2, 4, 3}, {2250, 3, 4, 3}}},
      {"high and low, no accent", 120, 2, high_low, false, all, 1000, 2, {{0, 0, 2, 1}, {500, 1, 2, 1}}},
      {"high and low, accent", 120, 2, high_low, true, all, 1000, 2, {{0, 0, 2, 0}, {500, 1, 2, 1}}},
      {"offbeats in 3/4", 120, 3, wood, true, offbeats, 1500, 3, {{250, 1, 6, 3}, {750, 3, 6, 3}, {1250, 5, 6, 3}}},
      {"2+1, every 2nd downbeat", 60, 2, wood, true, gap_and_anchor, 12000, 12, {{0, 0, 12, 4}, {8000, 8, 12, 4}}},
      {"backbeats in 4/4", 60, 4, wood, true, backbeats, 4000, 4, {{1000, 1, 4, 3}, {3000, 3, 4, 3}}},
      {"backbeats in 3/4 are the downbeat", 60, 3, wood, true, backbeats, 3000, 3, {{0, 0, 3, 4}}},
      {"backbeats in 1/4", 60, 1, wood, true, backbeats, 1000, 1, {{0, 0, 1, 4}}},
      {"downbeat only", 240, 3, high_low, true, downbeats, 750, 3, {{0, 0, 3, 0}}},
      // 0 bpm and 0 beats are used as 40 and 1
      {"out of range tempo and beats", 0, 0, wood, true, all, 1500, 1, {{0, 0, 1, 4}}},
      {"cycle truncated", 70, 1, wood, false, pulse_of(periodic(1, 1)), 1714, 2, {{0, 0, 2, 3}}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    MetronomeConfig config;
    config.bpm = c.bpm;
    config.beats = c.beats;
    config.sound = c.sound;
    config.accent = c.accent;
    config.pulse = c.pulse;
    const ClickPattern pattern = build_click_pattern(config);
    EXPECT_EQ(pattern.cycle_ms, c.cycle_ms);
    EXPECT_EQ(pattern.cycle_beats, c.cycle_beats);
    EXPECT_EQ(pattern.events, c.events);
  }
}

TEST(MetronomePattern, OffbeatTimesOfAnOddTempo) {
  // Each offbeat is half a beat after its beat, rounded down as a whole.
  MetronomeConfig config;
  config.bpm = 70;
  config.beats = 2;
  config.pulse.sparse_anchor = {AnchorKind::OffbeatsOnly, 0};
  const ClickPattern pattern = build_click_pattern(config);
  // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
  ASSERT_EQ(pattern.events.size(), 2u);
  EXPECT_EQ(pattern.events[0].time_ms, 428u);   // 30000 / 70
  EXPECT_EQ(pattern.events[1].time_ms, 1285u);  // 90000 / 70
}

TEST(MetronomePattern, CycleBars) {
  struct Case {
    PulseStrengtheningConfig pulse;
    std::uint16_t bars;
  };
  const Case cases[] = {
      {{}, 1},
      {pulse_of(periodic(3, 0)), 1},
      {pulse_of(periodic(2, 1), {AnchorKind::DownbeatEveryNBars, 2}), 6},
      {pulse_of(periodic(4, 4), {AnchorKind::DownbeatEveryNBars, 4}), 8},
      {pulse_of(periodic(0, 2)), 3},  // a count of 0 sounding bars is taken as 1
      {pulse_of(random_drop(0)), 1},
      {pulse_of(random_drop(30)), 16},
      {pulse_of(random_drop(30), {AnchorKind::DownbeatEveryNBars, 3}), 48},
      {pulse_of({}, {AnchorKind::DownbeatEveryNBars, 0}), 1},
      {pulse_of(periodic(8, 7), {AnchorKind::DownbeatEveryNBars, 8}), 120},
      {pulse_of(periodic(255, 255), {AnchorKind::DownbeatEveryNBars, 253}), 65535},  // unsanitised: saturates
  };
  // The result is the least common multiple of the gap and anchor periods: 3 and 2 give 6, 16 and
  // 3 give 48, 15 and 8 give 120. Gaps that silence nothing count as one bar. Periods 510 and 253
  // share no factor and would need 129030 bars, more than 16 bits hold, so the result stops at
  // 65535.
  for (const Case& c : cases) EXPECT_EQ(pulse_cycle_bars(c.pulse), c.bars);
}

TEST(MetronomePattern, SilentBars) {
  EXPECT_EQ(silent_bars({}, 16), std::vector<std::uint32_t>{});
  EXPECT_EQ(silent_bars(pulse_of(periodic(2, 1)), 9), (std::vector<std::uint32_t>{2, 5, 8}));
  EXPECT_EQ(silent_bars(pulse_of(periodic(0, 0)), 4), std::vector<std::uint32_t>{});
  EXPECT_EQ(silent_bars(pulse_of(random_drop(0)), 16), std::vector<std::uint32_t>{});
  // The choice is fixed, not drawn anew on each call, which is why exact bars can be expected.
  EXPECT_EQ(silent_bars(pulse_of(random_drop(30)), 16), (std::vector<std::uint32_t>{1, 5, 6, 10, 12}));
  // The same bars in every block of 16.
  EXPECT_EQ(silent_bars(pulse_of(random_drop(30)), 48),
            (std::vector<std::uint32_t>{1, 5, 6, 10, 12, 17, 21, 22, 26, 28, 33, 37, 38, 42, 44}));
  // 90 % keeps bars 0 and 2 of each 16; above 100 counts as 100, bar 0 still sounds.
  std::vector<std::uint32_t> all_but_0_and_2;
  for (std::uint32_t b = 1; b < 16; ++b)
    if (b != 2) all_but_0_and_2.push_back(b);
  EXPECT_EQ(silent_bars(pulse_of(random_drop(90)), 16), all_but_0_and_2);
  EXPECT_EQ(silent_bars(pulse_of(random_drop(200)), 16).size(), 15u);
  // The order in which bars fall silent as the share grows.
  const std::uint32_t order[] = {5, 10, 12, 1, 6, 7, 4, 8, 11, 3, 13, 15, 9, 14, 2};
  std::vector<std::uint32_t> before;
  for (std::uint8_t percent = 0; percent <= 100; ++percent) {
    const std::vector<std::uint32_t> now = silent_bars(pulse_of(random_drop(percent)), 16);
    // The order has 15 entries, so this must hold before a prefix of that length is taken from it.
    ASSERT_LE(now.size(), 15u);
    std::vector<std::uint32_t> expected(order, order + now.size());
    // The order lists bars as they drop out, while the silent bars come in ascending order. At 30
    // percent the first five, 5, 10, 12, 1 and 6, sort to 1, 5, 6, 10 and 12.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected) << int{percent};
    // Raising the share may add silent bars but never bring one back, as each result is a prefix
    // of the same order.
    EXPECT_GE(now.size(), before.size());
    before = now;
  }
}

TEST(MetronomePattern, PeriodicGapWithDownbeatAnchorMatchesTheBarRules) {
  // Periodic {2, 1} with every second downbeat: bars 2 and 5 silent, only the
  // downbeats of bars 0 and 4 click.
  MetronomeConfig config;
  config.beats = 4;
  config.pulse = pulse_of(periodic(2, 1), {AnchorKind::DownbeatEveryNBars, 2});
  std::vector<std::uint32_t> slots;
  for (const ClickEvent& e : build_click_pattern(config).events) slots.push_back(e.slot);
  // Slot 16 is bar 4 times 4 beats. The downbeat of bar 2, slot 8, is anchored too but lost to the
  // gap.
  EXPECT_EQ(slots, (std::vector<std::uint32_t>{0, 16}));
  EXPECT_EQ(silent_bars(config.pulse, 6), (std::vector<std::uint32_t>{2, 5}));
}

TEST(MetronomePattern, UnsanitisedPulseIsSanitisedFirst) {
  // Periodic {0, 12} is played as {1, 8}: a cycle of 9 bars, bar 0 sounding.
  MetronomeConfig config;
  config.beats = 1;
  config.pulse = pulse_of(periodic(0, 12));
  const ClickPattern pattern = build_click_pattern(config);
  // With one beat per bar, beats equal bars. Without the limit of 8 silent bars the cycle would be
  // 1 + 12 = 13.
  EXPECT_EQ(pattern.cycle_beats, 9u);
  ASSERT_EQ(pattern.events.size(), 1u);
  EXPECT_EQ(pattern.events[0].slot, 0u);
}

TEST(MetronomePattern, TrainerOff) {
  EXPECT_TRUE(pulse_trainer_off({}));
  EXPECT_TRUE(pulse_trainer_off({{}, {}, true}));
  // Off depends on the chosen kinds, not on the effect: a random drop of 0 percent silences
  // nothing yet counts as on.
  EXPECT_FALSE(pulse_trainer_off(pulse_of(random_drop(0))));
  EXPECT_FALSE(pulse_trainer_off(pulse_of({}, {AnchorKind::OffbeatsOnly, 0})));
}

TEST(MetronomePattern, BarsCrossed) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double previous, current;
    std::uint32_t bars, crossed;
  };
  const Case cases[] = {
      {0.95, 0.05, 1, 1}, {0.2, 0.4, 4, 1}, {0.3, 0.3, 4, 0}, {0.9, 0.9, 1, 0}, {0.1, 0.9, 4, 3},
      {0.9, 0.1, 4, 1},   {0.6, 0.1, 4, 2}, {0.9, 0.3, 2, 1}, {0.7, 0.6, 2, 0}, {0.8, 0.1, 1, 1},
      {0.2, 1.0, 4, 3},   {-1, 2, 4, 3},    {0.5, 0.5, 0, 0}, {nan, 0.3, 4, 1}, {0.4, 0.3, 1, 0},
  };
  // Phases are turned into bars and counted forward, wrapping at the end: 0.6 to 0.1 in 4 bars
  // goes from bar 2 to bar 0, so 2. Inside a single bar, a large fall such as 0.8 to 0.1 is a
  // wrap, while 0.4 to 0.3 is not. NaN acts as phase 0, phases outside 0 to 1 are limited to that
  // range, and 0 bars give 0.
  for (const Case& c : cases)
    EXPECT_EQ(bars_crossed(c.previous, c.current, c.bars), c.crossed)
        << c.previous << " -> " << c.current << " / " << c.bars;
}

}  // namespace
}  // namespace tolvarine::core
