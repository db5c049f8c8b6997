#include "tolvarine/core/click_track/ruler_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace tolvarine::core {
namespace {

// One event a beat, sound 4 on the first and 3 after: a ruler's beats.
ClickPattern beats_pattern(std::uint32_t beats, std::uint16_t bpm) {
  ClickPattern p;
  for (std::uint32_t i = 0; i < beats; ++i)
    p.events.push_back({i * beats * 60000 / (beats * bpm), i, beats, static_cast<std::uint8_t>(i == 0 ? 4 : 3)});
  p.cycle_ms = beats * 60000 / bpm;
  p.cycle_beats = beats;
  return p;
}

// The samples at which a click started, over the first `count` samples.
std::vector<std::uint64_t> click_starts(RulerPlayerState& s, std::uint64_t count) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = s.counter;
    (void)ruler_player_next_sample(s);
    if (std::any_of(s.voices.begin(), s.voices.end(), [](const ClickVoice& v) { return v.position == 1; }))
      out.push_back(at);
  }
  return out;
}

void run(RulerPlayerState& s, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) (void)ruler_player_next_sample(s);
}

TEST(RulerPlayback, ClicksFallOnTheirSamples) {
  struct Case {
    const char* name;
    ClickPattern pattern;
    std::uint16_t bpm;
    std::uint64_t samples;
    std::vector<std::uint64_t> starts;
  };
  ClickPattern three_two;  // 3 against 2 over two beats: slots of thirds and halves
  three_two.events = {{0, 0, 6, 2}, {666, 2, 6, 0}, {1000, 1, 2, 1}, {1333, 4, 6, 0}};
  three_two.cycle_ms = 2000;
  three_two.cycle_beats = 2;
  const std::vector<Case> cases = {
      {"four beats at 120", beats_pattern(4, 120), 120, 96001, {0, 24000, 48000, 72000, 96000}},
      {"300 plays as 240", beats_pattern(4, 240), 300, 48001, {0, 12000, 24000, 36000, 48000}},
      {"0 plays as 40", beats_pattern(2, 40), 0, 144001, {0, 72000, 144000}},
      {"3:2 at 60", three_two, 60, 96001, {0, 32000, 48000, 64000, 96000}},
      {"no events", {}, 120, 48000, {}},
  };
  for (const Case& c : cases) {
    RulerPlayerState s = new_ruler_player_state(c.pattern, c.bpm, 48000);
    EXPECT_EQ(click_starts(s, c.samples), c.starts) << c.name;
  }
}

TEST(RulerPlayback, ClickOffsetsAreExact) {
  // 7 slots of a cycle of 3 beats at 113 bpm and 44100 Hz.
  const ClickEvent e{0, 5, 7, 3};
  EXPECT_EQ(ruler_click_offset(0, e, 3, 113, 44100), 44100LL * 3 * 5 * 60 / (7 * 113));
  EXPECT_EQ(ruler_click_offset(2, e, 3, 113, 44100), 44100LL * 3 * 19 * 60 / (7 * 113));
  // A slot count of 0 counts as 1; the tempo is clamped.
  EXPECT_EQ(ruler_click_offset(1, {0, 0, 0, 3}, 4, 500, 48000), 48000LL * 4 * 60 / 240);
}

TEST(RulerPlayback, NewTempoCarriesThePlaceInTheCycle) {
  RulerPlayerState s = new_ruler_player_state(beats_pattern(4, 120), 120, 48000);
  run(s, 57600);  // 0.6 of a 2 s cycle: the click of beat 3 is next
  ruler_player_retime(s, beats_pattern(4, 60), 60);
  EXPECT_EQ(s.bpm, 60);
  EXPECT_EQ(s.index, 3u);
  // 0.6 of the new 4 s cycle has passed: beat 3 falls at 0.75 of it.
  EXPECT_EQ(s.next_at, 57600 - 115200 + 144000);
  EXPECT_TRUE(click_starts(s, 28800).empty());
  EXPECT_EQ(click_starts(s, 1), std::vector<std::uint64_t>{86400});
}

TEST(RulerPlayback, OtherPositionsSeekTheNextClick) {
  RulerPlayerState s = new_ruler_player_state(beats_pattern(4, 120), 120, 48000);
  run(s, 30000);  // past beat 1 (24000)
  // Offbeats: half a beat later than the beats, at 12000, 36000, ...
  ClickPattern offbeats;
  for (std::uint32_t i = 0; i < 4; ++i) offbeats.events.push_back({0, 2 * i + 1, 8, 3});
  offbeats.cycle_beats = 4;
  ruler_player_retime(s, offbeats, 120);
  EXPECT_EQ(s.index, 1u);
  EXPECT_EQ(s.next_at, 36000);
  // The same pattern again changes nothing.
  const RulerPlayerState before = s;
  ruler_player_retime(s, offbeats, 120);
  EXPECT_EQ(s.next_at, before.next_at);
  EXPECT_EQ(s.origin, before.origin);
  // Past the last click of the cycle the next one is the first of the next.
  run(s, 90000 - 30000);
  ruler_player_retime(s, beats_pattern(4, 120), 120);
  EXPECT_EQ(s.cycle, 1u);
  EXPECT_EQ(s.index, 0u);
  EXPECT_EQ(s.next_at, 96000);
}

TEST(RulerPlayback, SixteenVoicesAtMostAndTheSumClipped) {
  // Seventeen clicks 72 samples apart, all within one click's length.
  ClickPattern crowd;
  for (std::uint32_t i = 0; i < 17; ++i) crowd.events.push_back({0, i, 1000, 4});
  crowd.cycle_beats = 1;
  RulerPlayerState s = new_ruler_player_state(crowd, 40, 48000);
  for (int i = 0; i < 17 * 72; ++i) {
    (void)ruler_player_next_sample(s);
    ASSERT_LE(s.voices.size(), kMaxClickVoices);
  }
  ASSERT_EQ(s.voices.size(), kMaxClickVoices);
  // The first click was cut off: the oldest left is the second.
  EXPECT_EQ(s.voices.front().position, 17u * 72 - 72);

  // Sixteen loud clicks at once sum far past full scale.
  ClickPattern unison;
  for (int i = 0; i < 16; ++i) unison.events.push_back({0, 0, 1, 4});
  unison.cycle_beats = 1;
  RulerPlayerState u = new_ruler_player_state(unison, 40, 48000);
  float peak = 0;
  for (int i = 0; i < 200; ++i) peak = std::max(peak, std::abs(ruler_player_next_sample(u)));
  EXPECT_EQ(peak, 1.0f);
}

TEST(RulerPlayback, OutputWritesEveryChannel) {
  RulerPlayerShared shared;
  shared.state = new_ruler_player_state(beats_pattern(4, 120), 120, 48000);
  RulerPlayerState reference = new_ruler_player_state(beats_pattern(4, 120), 120, 48000);
  std::vector<float> buffer(2 * 256 + 1, -7.0f);
  ruler_player_output(shared, buffer, 2);
  for (std::size_t frame = 0; frame < 256; ++frame) {
    const float expected = ruler_player_next_sample(reference);
    EXPECT_EQ(buffer[2 * frame], expected);
    EXPECT_EQ(buffer[2 * frame + 1], expected);
  }
  EXPECT_EQ(buffer.back(), -7.0f);  // a partial frame is left alone
  EXPECT_EQ(shared.state.counter, 256u);
}

TEST(RulerPlayback, SimulatedClockMovesThePosition) {
  auto now = std::make_shared<PlayerTime>(std::chrono::steady_clock::now());
  RulerPlayback player = simulated_ruler_playback(beats_pattern(4, 120), 120, [now] { return *now; });
  EXPECT_EQ(ruler_player_position(player), 0.0f);
  *now += std::chrono::milliseconds(750);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.375f);
  // Half the tempo: the place in the cycle stays, the cycle is twice as long.
  ruler_player_set_pattern(player, beats_pattern(4, 60), 60);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.375f);
  EXPECT_EQ(click_track_tempo(player), 60);
  EXPECT_EQ(click_track_pattern(player), beats_pattern(4, 60));
  *now += std::chrono::seconds(4);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.375f);
  // A clock that goes back moves nothing.
  *now -= std::chrono::seconds(1);
  EXPECT_FLOAT_EQ(ruler_player_position(player), 0.375f);
}

TEST(RulerPlayback, ClickSounds) {
  for (std::uint8_t id = 0; id < 5; ++id) EXPECT_EQ(ruler_click_sound(id, 48000).size(), 1920u) << int(id);
  // The first beat rings higher and louder than a beat.
  const auto loud = ruler_click_sound(4, 48000), beat = ruler_click_sound(3, 48000);
  auto peak = [](const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
  };
  EXPECT_GT(peak(loud), peak(beat));
  EXPECT_LE(peak(loud), 0.9f);
}

}  // namespace
}  // namespace tolvarine::core
