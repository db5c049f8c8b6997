#include "tolvarine/platform/playback/score_player.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "room/peers.hpp"

// Every player here renders on a std::thread of its own beside the test's.

namespace tolvarine::platform {
namespace {

using namespace std::chrono_literals;
using PI = core::PlaybackInstrument;

using tolvarine::platform::testing::wait_until;

bool has_samples(ScorePlayer& p) {
  std::lock_guard lock(p.shared->mutex);
  return p.shared->samples.has_value();
}

TEST(ScorePlayer, WithoutADeviceEveryStartFails) {
  for (std::uint8_t mode : {2, 7, 255}) {
    auto a = start_rendered_note_playback(mode, {core::ScoreNote{60, 0, 1, 1, 4}}, 120, PI::Piano, 1, 0);
    ASSERT_FALSE(a);
    EXPECT_EQ(a.error(), "No audio output device found. Check your system sound settings.");
    auto b = start_note_player(mode, 60, 0.5f, PI::Violin);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error(), "No audio output device found. Check your system sound settings.");
  }
}

TEST(ScorePlayer, SimulatedClockPlaysToTheEndOfTheClip) {
  // A tenth of a second and the violin's release: 0.2 s of wall-clock time.
  auto p = start_note_player(1, 69, 0.1f, PI::Violin);
  ASSERT_TRUE(p) << p.error();
  EXPECT_FALSE(p->stream);
  EXPECT_EQ(p->sample_rate, 48000u);
  EXPECT_EQ(p->bpm, 60);
  ASSERT_TRUE(wait_until([&] { return core::score_player_is_finished(*p); }));
  EXPECT_FLOAT_EQ(core::playback_position_secs(*p), 0.2f);

  auto empty = start_note_player(1, 69, 0, PI::Piano);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(wait_until([&] { return core::score_player_is_finished(*empty); }));
}

TEST(ScorePlayer, StartsAtItsStartAndHoldsWhileStopped) {
  const std::vector<core::ScoreNote> notes = {core::ScoreNote{64, 0, 1, 1, 1}, core::ScoreNote{67, 1, 1, 1, 1}};
  auto p = start_rendered_note_playback(1, notes, 120, PI::ClassicalGuitar, 30, 12);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(p->notes, notes);
  // Reported at once, before the first chunk has arrived.
  EXPECT_GE(core::playback_position_secs(*p), 12.0f);
  ASSERT_TRUE(wait_until([&] { return has_samples(*p); }));
  EXPECT_GE(core::playback_position_secs(*p), 12.0f);
  {
    std::lock_guard lock(p->shared->mutex);
    EXPECT_EQ(p->shared->base, 12u * 48000);
  }
  core::score_player_stop(*p);
  const float held = core::playback_position_secs(*p);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(core::playback_position_secs(*p), held);
  core::reset_shared_timer(*p);
  EXPECT_TRUE(wait_until([&] { return core::playback_position_secs(*p) > held + 0.05f; }));
  EXPECT_FALSE(core::score_player_is_finished(*p));
  // Dropping the player with a long clip still rendering ends its worker.
}

// The one attempt on the real default device: it plays, or it fails with the
// texts of the score player.
TEST(ScorePlayer, DefaultDevicePlaysOrFailsWithTheScorePlayersTexts) {
  auto p = start_note_player(0, 69, 0.05f, PI::Piano);
  if (!p) {
    const std::string& e = p.error();
    EXPECT_TRUE(e == audio::kNoOutputDevice || e.starts_with(audio::kOutputConfigError) ||
                e.starts_with("Failed to start playback: ") || e.starts_with("Failed to play: "))
        << e;
    return;
  }
  EXPECT_TRUE(p->stream);
  EXPECT_FALSE(p->clock);
  EXPECT_TRUE(wait_until([&] { return core::score_player_is_finished(*p); }));
}

TEST(ScorePlayer, DroppedPlayersLeaveNoWorkerBehind) {
  // A ten-minute clip is still rendering when its player goes; the way out
  // waits for its worker, which ends before its next chunk.
  std::vector<core::ScoreNote> notes;
  for (std::uint32_t beat = 0; beat < 1200; ++beat) notes.push_back(core::ScoreNote{60, beat, 1, 1, 4});
  {
    auto p = start_rendered_note_playback(1, notes, 120, PI::Piano, 600, 0);
    ASSERT_TRUE(p) << p.error();
    ASSERT_TRUE(wait_until([&] { return has_samples(*p); }));
  }
  const auto start = std::chrono::steady_clock::now();
  wait_for_render_workers();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  wait_for_render_workers();  // nothing left: returns at once
}

}  // namespace
}  // namespace tolvarine::platform
