/*
 * Checks the rules around a running metronome: limits for stepped values, the bar that a cycle
 * phase falls in, and which setting changes restart the ramp or the click. The functions under
 * test take plain values and configs, so no playback or clock is involved. The bar found from a
 * phase is passed on to the status check, as the two must agree on the cycle length.
 */
#include "tolvarine/core/metronome/engine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tolvarine::core {
namespace {

using GapKind = GapPattern::Kind;
using AnchorKind = SparseAnchorMode::Kind;

TEST(MetronomeEngineRules, StepperLimits) {
  struct Case {
    std::uint16_t tempo, step;
    bool down;
    std::uint16_t expected;
  };
  const std::vector<Case> cases = {
      {236, 5, false, 240}, {240, 20, false, 240}, {40, 5, true, 40},  {45, 20, true, 40},
      {100, 0, false, 101}, {100, 50, true, 80},   {20, 5, false, 45}, {300, 5, true, 235},
  };
  // The tempo is first brought into 40 to 240 and the step into 1 to 20, then the sum is limited
  // again. So 20 up by 5 gives 45, 300 down by 5 gives 235, and 100 down by 50 gives 80.
  for (const Case& c : cases)
    EXPECT_EQ(step_tempo(c.tempo, c.step, c.down), c.expected) << c.tempo << " " << c.step << " " << c.down;
  EXPECT_EQ(clamp_beats(0), 1);
  EXPECT_EQ(clamp_beats(-1), 1);
  EXPECT_EQ(clamp_beats(13), 12);
  EXPECT_EQ(clamp_step(0), 1);
  EXPECT_EQ(clamp_step(21), 20);
  EXPECT_EQ(clamp_step(7), 7);
}

TEST(MetronomeEngineRules, BarOfTheCycleAndWhatTheTrainerSays) {
  MetronomeConfig settings;
  settings.pulse.gap_pattern = {GapKind::Periodic, 3, 1, 0};  // four-bar cycle, bar 3 silent
  struct Case {
    double phase;
    std::uint32_t bar;
    std::uint8_t status;
  };
  const std::vector<Case> cases = {{-0.5, 0, 1}, {0.0, 0, 1},  {0.26, 1, 1}, {0.74, 2, 1},
                                   {0.75, 3, 2}, {0.99, 3, 2}, {1.0, 3, 2},  {7.0, 3, 2}};
  // The phase times four bars, rounded down, gives the bar: 0.74 gives 2.96, so bar 2. Phases
  // below 0 stay in bar 0, and 1.0 or more in bar 3. Status 1 is a sounding bar, 2 a silent one, 0
  // the trainer being off.
  for (const Case& c : cases) {
    EXPECT_EQ(cycle_bar_index(c.phase, settings), c.bar) << c.phase;
    EXPECT_EQ(pulse_bar_status(c.bar, settings.pulse), c.status) << c.phase;
  }
  // Off: no gaps and every beat, whatever the glow does.
  PulseStrengtheningConfig off;
  off.mute_glow_in_silence = true;
  EXPECT_EQ(pulse_bar_status(0, off), 0);
  EXPECT_EQ(cycle_bar_index(0.9, MetronomeConfig{}), 0u);
}

TEST(MetronomeEngineRules, WhichChangesRestartWhat) {
  struct Case {
    const char* name;
    // Applied to a default config, so a value set here must differ from the default or the case
    // changes nothing.
    std::function<void(MetronomeConfig&)> change;
    bool ramp, click;
  };
  const std::vector<Case> cases = {
      {"nothing", [](MetronomeConfig&) {}, false, false},
      {"sound", [](MetronomeConfig& c) { c.sound = MetronomeSound::HighLow; }, false, false},
      {"accent", [](MetronomeConfig& c) { c.accent = false; }, false, false},
      {"glow colour",
       [](MetronomeConfig& c) {
         c.glow_color = Rgb{1, 2, 3};
       },
       false, false},
      {"head tempo", [](MetronomeConfig& c) { c.head_tempo = true; }, false, false},
      {"bpm", [](MetronomeConfig& c) { c.bpm = 90; }, true, false},
      {"step", [](MetronomeConfig& c) { c.step = 2; }, true, false},
      {"ramp on", [](MetronomeConfig& c) { c.ramp.enabled = true; }, true, false},
      {"ramp stop", [](MetronomeConfig& c) { c.ramp.stop_bpm = 200; }, true, false},
      {"ramp direction", [](MetronomeConfig& c) { c.ramp.direction = RampDirection::Down; }, true, false},
      {"ramp unit", [](MetronomeConfig& c) { c.ramp.every.unit = RampEvery::Unit::Seconds; }, true, false},
      {"ramp count", [](MetronomeConfig& c) { c.ramp.every.count = 8; }, true, false},
      {"beats", [](MetronomeConfig& c) { c.beats = 3; }, false, true},
      {"dark gaps", [](MetronomeConfig& c) { c.pulse.mute_glow_in_silence = true; }, false, true},
      {"gaps",
       [](MetronomeConfig& c) {
         c.pulse.gap_pattern = {GapKind::Periodic, 2, 2, 0};
       },
       false, true},
      {"anchor",
       [](MetronomeConfig& c) {
         c.pulse.sparse_anchor = {AnchorKind::OffbeatsOnly, 0};
       },
       false, true},
      // Counts a kind does not read change nothing it plays.
      {"unread gap counts", [](MetronomeConfig& c) { c.pulse.gap_pattern.on_bars = 5; }, false, false},
      {"unread anchor count", [](MetronomeConfig& c) { c.pulse.sparse_anchor.every_n_bars = 3; }, false, false},
  };
  for (const Case& c : cases) {
    // Starts from the defaults again, so changes do not pile up from case to case.
    MetronomeConfig next;
    c.change(next);
    EXPECT_EQ(ramp_restart_needed(MetronomeConfig{}, next), c.ramp) << c.name;
    EXPECT_EQ(click_restart_needed(MetronomeConfig{}, next), c.click) << c.name;
  }
  MetronomeConfig a, b;
  a.pulse.gap_pattern = b.pulse.gap_pattern = {GapKind::RandomDrop, 0, 0, 25};
  b.pulse.gap_pattern.probability_percent = 30;
  EXPECT_TRUE(click_restart_needed(a, b));
  a.pulse.sparse_anchor = b.pulse.sparse_anchor = {AnchorKind::DownbeatEveryNBars, 2};
  // Evens out the 25 and 30 percent first; otherwise the gap alone would force the restart and the
  // anchor count would go untested.
  b.pulse.gap_pattern = a.pulse.gap_pattern;
  b.pulse.sparse_anchor.every_n_bars = 4;
  EXPECT_TRUE(click_restart_needed(a, b));
}

}  // namespace
}  // namespace tolvarine::core
