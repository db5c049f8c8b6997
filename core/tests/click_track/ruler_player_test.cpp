// The click patterns of metric rulers and the player that loops them, run
// sample by sample or on a hand-moved simulated clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "rhythm/meter.hpp"
#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/click_track/ruler_player.hpp"

namespace tolvarine::core {
namespace {

using NV = NoteValue;

using test::meter;

struct Click {
  std::uint32_t ms;
  std::uint8_t sound;
  friend bool operator==(const Click&, const Click&) = default;
};
std::vector<Click> clicks_of(const ClickPattern& p) {
  std::vector<Click> out;
  for (const ClickEvent& e : p.events) out.push_back({e.time_ms, e.sound});
  return out;
}

TEST(RulerClicks, Patterns) {
  MetricRulerConfig poly = meter(4);
  poly.polyrhythm = PolyrhythmRatio{3, 2};
  const RhythmNote eighth{NV::Eighth, false, Tuplet::None, false};
  const CustomRhythm written{{{NV::Quarter, true, Tuplet::None, false}, eighth, {NV::Half, false, Tuplet::None, true}},
                             std::nullopt};
  struct Case {
    const char* name;
    ClickPattern pattern;
    std::uint32_t cycle_ms, beats;
    std::vector<Click> clicks;
  } cases[] = {
      {"four beats",
       ruler_click_pattern(meter(4, Subdivision::Sixteenth), 120),
       2000,
       4,
       {{0, 4}, {500, 3}, {1000, 3}, {1500, 3}}},
      {"3:2", ruler_click_pattern(poly, 60), 2000, 2, {{0, 2}, {666, 0}, {1000, 1}, {1333, 0}}},
      {"too fast", ruler_click_pattern(meter(2), 300), 500, 2, {{0, 4}, {250, 3}}},
      {"too slow", ruler_click_pattern(meter(1), 0), 1500, 1, {{0, 4}}},
      {"no beats is one", ruler_click_pattern(meter(0), 60), 1000, 1, {{0, 4}}},
      // Top: dotted quarter, eighth, half rest; bottom: the beat.
      {"written",
       custom_rhythm_click_pattern(meter(4), written, 60),
       4000,
       4,
       {{0, 2}, {1000, 1}, {1500, 0}, {2000, 1}, {3000, 1}}},
      {"compound",
       custom_rhythm_click_pattern(meter(2, Subdivision::Compound), {{eighth, eighth}, std::nullopt}, 60),
       2000,
       2,
       {{0, 2}, {333, 0}, {1000, 1}}},
      {"an empty bottom rail", custom_rhythm_click_pattern(meter(2), {{}, std::vector<RhythmNote>{}}, 60), 2000, 2, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pattern.cycle_ms, c.cycle_ms) << c.name;
    EXPECT_EQ(c.pattern.cycle_beats, c.beats) << c.name;
    EXPECT_EQ(clicks_of(c.pattern), c.clicks) << c.name;
  }
  // Slots are the fraction of the cycle the player times from.
  const ClickPattern p = ruler_click_pattern(poly, 60);
  EXPECT_EQ(p.events[1].slot, 1u);
  EXPECT_EQ(p.events[1].slot_count, 3u);
}

TEST(RulerClicks, RailsToHear) {
  MetricRulerConfig poly = meter(4);
  poly.polyrhythm = PolyrhythmRatio{3, 2};
  const ClickPattern both = ruler_click_pattern(poly, 60);
  EXPECT_EQ(finish_ruler_clicks(both, RailMode::Both), both);
  EXPECT_EQ(clicks_of(finish_ruler_clicks(both, RailMode::Top)), (std::vector<Click>{{0, 0}, {666, 0}, {1333, 0}}));
  EXPECT_EQ(clicks_of(finish_ruler_clicks(both, RailMode::Bottom)), (std::vector<Click>{{0, 1}, {1000, 1}}));
  const ClickPattern beats = ruler_click_pattern(meter(3), 60);
  EXPECT_EQ(finish_ruler_clicks(beats, RailMode::Top), beats);
  EXPECT_EQ(next_rail_mode(RailMode::Both), RailMode::Top);
  EXPECT_EQ(next_rail_mode(RailMode::Top), RailMode::Bottom);
  EXPECT_EQ(next_rail_mode(RailMode::Bottom), RailMode::Both);
}

TEST(RulerClicks, TempoSteps) {
  struct Case {
    std::uint16_t bpm;
    bool up;
    std::uint16_t stepped;
  } cases[] = {{240, true, 240}, {40, false, 40}, {41, false, 40},  {237, true, 240},
               {20, true, 45},   {20, false, 40}, {120, true, 125}, {300, false, 235}};
  for (const Case& c : cases) EXPECT_EQ(step_click_bpm(c.bpm, c.up), c.stepped) << c.bpm << (c.up ? " up" : " down");
  EXPECT_EQ(clamp_click_bpm(300), 240);
  EXPECT_EQ(clamp_click_bpm(20), 40);
}

TEST(RulerClicks, Sounds) {
  const std::vector<float> beat = ruler_click_sound(kBeatClick, 48000);
  ASSERT_EQ(beat.size(), 1920u);  // 40 ms
  EXPECT_EQ(beat[0], 0.0f);
  float peak = 0;
  for (float v : beat) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 0.6f);
  EXPECT_LT(std::abs(beat.back()), 0.01f);  // decayed
  EXPECT_NE(ruler_click_sound(kTopRailClick, 48000), ruler_click_sound(kBottomRailClick, 48000));
  EXPECT_EQ(ruler_click_sound(kBothRailsClick, 44100), ruler_click_sound(kFirstBeatClick, 44100));
  EXPECT_TRUE(ruler_click_sound(kBeatClick, 0).empty());
}

// Runs the state `n` samples, giving the samples at which clicks started.
std::vector<std::uint64_t> run(RulerPlayerState& s, std::uint64_t n) {
  std::vector<std::uint64_t> starts;
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint64_t at = s.counter, cycle = s.cycle;
    const std::size_t index = s.index;
    ruler_player_next_sample(s);
    if (s.cycle != cycle || s.index != index) starts.push_back(at);
  }
  return starts;
}

TEST(RulerPlayer, ClicksOnTheirSamples) {
  RulerPlayerState s = new_ruler_player_state(ruler_click_pattern(meter(4), 120), 120, 48000);
  EXPECT_EQ(run(s, 96001), (std::vector<std::uint64_t>{0, 24000, 48000, 72000, 96000}));
  EXPECT_EQ(s.cycle, 1u);
  EXPECT_EQ(ruler_click_offset(1, s.pattern.events[2], 4, 120, 48000), 144000);
  EXPECT_EQ(ruler_click_offset(0, {0, 1, 3, 0}, 1, 60, 48000), 16000);  // truncated thirds
  EXPECT_EQ(ruler_click_offset(0, {0, 1, 0, 0}, 1, 60, 48000), 48000);  // no slot count: one
}

TEST(RulerPlayer, RetimeKeepsThePlaceInTheCycle) {
  // Half-way between the third and fourth beat, 120 becomes 60 BPM.
  RulerPlayerState s = new_ruler_player_state(ruler_click_pattern(meter(4), 120), 120, 48000);
  run(s, 60000);
  EXPECT_DOUBLE_EQ(ruler_player_phase(s), 0.625);
  ruler_player_retime(s, ruler_click_pattern(meter(4), 60), 60);
  EXPECT_DOUBLE_EQ(ruler_player_phase(s), 0.625);
  EXPECT_EQ(s.next_at, 84000);  // the fourth beat, a quarter of the slower cycle on
  EXPECT_EQ(run(s, 72001), (std::vector<std::uint64_t>{84000, 132000}));

  // The same pattern and tempo again change nothing.
  const RulerPlayerState before = s;
  ruler_player_retime(s, ruler_click_pattern(meter(4), 60), 60);
  EXPECT_EQ(s.origin, before.origin);
  EXPECT_EQ(s.next_at, before.next_at);
}

TEST(RulerPlayer, RetimeToOtherPlacesSeeksTheNextClick) {
  RulerPlayerState s = new_ruler_player_state(ruler_click_pattern(meter(4), 120), 120, 48000);
  run(s, 60000);  // 0.625 of the cycle
  ruler_player_retime(s, ruler_click_pattern(meter(3), 120), 120);
  // Three beats of 24000 from 60000 − 0.625 × 72000 = 15000: 15000, 39000, 63000.
  EXPECT_EQ(s.origin, 15000);
  EXPECT_EQ(s.index, 2u);
  EXPECT_EQ(run(s, 27001), (std::vector<std::uint64_t>{63000, 87000}));

  // Past the last click of the cycle the next one is the next cycle's first.
  RulerPlayerState late = new_ruler_player_state(ruler_click_pattern(meter(2), 120), 120, 48000);
  run(late, 40000);  // 0.83 of the cycle, past the second beat
  ruler_player_retime(late, ruler_click_pattern(meter(3), 120), 120);
  EXPECT_EQ(late.cycle, late.base_cycle + 1);
  EXPECT_EQ(late.index, 0u);
  EXPECT_GE(late.next_at, 40000);
}

TEST(RulerPlayer, VoicesAndLevels) {
  // Seventeen clicks 12 samples apart: the seventeenth cuts the first off.
  ClickPattern dense;
  dense.cycle_beats = 1;
  for (std::uint32_t i = 0; i < 17; ++i) dense.events.push_back({0, i, 1000, kBeatClick});
  RulerPlayerState s = new_ruler_player_state(dense, 240, 48000);
  run(s, 17 * 12 + 1);
  ASSERT_EQ(s.voices.size(), kMaxClickVoices);
  EXPECT_EQ(s.voices.front().position, 16u * 12 + 1);  // the second click is now the oldest
  EXPECT_EQ(s.voices.capacity(), kMaxClickVoices);

  // A loud sum is clipped.
  RulerPlayerState loud = new_ruler_player_state(ruler_click_pattern(meter(1), 60), 60, 48000);
  loud.sounds[kFirstBeatClick].assign(10, 0.8f);
  loud.voices.push_back({kFirstBeatClick, 0});
  EXPECT_EQ(ruler_player_next_sample(loud), 1.0f);

  // A pattern whose cycle has no beats plays as one beat long.
  ClickPattern no_beats;
  no_beats.events.push_back({0, 0, 1, kBeatClick});
  RulerPlayerState zero = new_ruler_player_state(no_beats, 60, 48000);
  EXPECT_EQ(run(zero, 48001), (std::vector<std::uint64_t>{0, 48000}));

  // A pattern without clicks is silent and only counts.
  RulerPlayerState silent = new_ruler_player_state({}, 60, 48000);
  EXPECT_EQ(silent.next_at, std::numeric_limits<std::int64_t>::max());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ruler_player_next_sample(silent), 0.0f);
  EXPECT_EQ(silent.counter, 100u);
}

TEST(RulerPlayer, ClockModeAndTheCallback) {
  auto now = std::chrono::steady_clock::time_point{};
  RulerPlayback player;
  player.clock = std::make_unique<SimulatedClock>();
  player.clock->now = [&now] { return now; };
  player.clock->last = now;
  player.shared->state = new_ruler_player_state(ruler_click_pattern(meter(4), 120), 120, kSimulatedSampleRate);
  now += std::chrono::milliseconds(500);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.25f);
  EXPECT_EQ(player.shared->state.counter, 24000u);
  now += std::chrono::milliseconds(1000);
  ruler_player_set_pattern(player, ruler_click_pattern(meter(4), 60), 60);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.75f);
  now += std::chrono::milliseconds(1000);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.0f);

  // The callback spreads one sample over the channels of a frame.
  RulerPlayerShared shared;
  shared.state = new_ruler_player_state(ruler_click_pattern(meter(1), 60), 60, 48000);
  std::vector<float> buffer(2 * 200, -9.0f);
  ruler_player_output(shared, buffer, 2);
  EXPECT_EQ(shared.state.counter, 200u);
  for (std::size_t i = 0; i < buffer.size(); i += 2) ASSERT_EQ(buffer[i], buffer[i + 1]);
  EXPECT_NE(buffer[100], 0.0f);
}

}  // namespace
}  // namespace tolvarine::core
