#include "tolvarine/platform/audio_notes/player.hpp"

#include <gtest/gtest.h>

#include "audio_notes/clips.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

using namespace std::chrono_literals;

// A simulated player of `seconds` of a 16000 Hz note whose clock the test
// moves by hand.
struct Rig {
  std::unique_ptr<AudioNotePlayer> player;
  core::PlayerTime at = core::PlayerTime{} + 100s;

  explicit Rig(float seconds) {
    auto started = play_audio_recording(
        1, encode_wav16(testing::tone(440, 16000, static_cast<std::size_t>(seconds * 16000)), 16000), "Ana");
    EXPECT_TRUE(started) << started.error();
    player = std::move(*started);
    player->clock->now = [this] { return at; };
    player->clock->last = at;
  }
  AudioNotePlayer& p() { return *player; }
  std::uint64_t position() {
    advance_audio_player_clock(*player);
    std::lock_guard lock(player->shared->mutex);
    return player->shared->position;
  }
};

TEST(AudioNotePlayer, SimulatedClockPlaysTheNoteAt48000) {
  Rig rig(10);
  AudioNotePlayer& p = rig.p();
  EXPECT_FALSE(p.stream);
  EXPECT_EQ(p.clip_key, "Ana");
  EXPECT_EQ(p.sample_rate, 48000u);
  EXPECT_EQ(p.sample_count, 3u * 160000);  // interpolated up from 16000 Hz
  EXPECT_FALSE(audio_player_is_paused(p));
  rig.at += 2500ms;
  EXPECT_FLOAT_EQ(audio_player_position_secs(p), 2.5f);
  EXPECT_FLOAT_EQ(audio_player_progress(p), 0.25f);
  // Paused time is dropped.
  audio_player_toggle_pause(p);
  EXPECT_TRUE(audio_player_is_paused(p));
  rig.at += 3s;
  EXPECT_EQ(rig.position(), 120000u);
  audio_player_toggle_pause(p);
  rig.at += 500ms;
  EXPECT_EQ(rig.position(), 144000u);
  // To the end, where it stays finished and playing.
  rig.at += 60s;
  EXPECT_TRUE(audio_player_is_finished(p));
  EXPECT_FALSE(audio_player_is_paused(p));
  EXPECT_FLOAT_EQ(audio_player_progress(p), 1.0f);
  EXPECT_FLOAT_EQ(audio_player_length_secs(p), 10.0f);
}

TEST(AudioNotePlayer, SeekPausedStoppedAndFinished) {
  Rig rig(10);
  AudioNotePlayer& p = rig.p();
  audio_player_pause(p);
  seek_audio_player(p, 0.5f);
  EXPECT_EQ(rig.position(), 240000u);
  audio_player_play(p);
  rig.at += 1s;
  EXPECT_EQ(rig.position(), 288000u);

  // While playing the seek waits for the next step of the clock.
  seek_audio_player(p, 0.25f);
  rig.at += 1s;
  EXPECT_EQ(rig.position(), 120000u + 48000u);
  seek_audio_player(p, 7.0f);  // clamped to the end
  EXPECT_TRUE(audio_player_is_finished(p));

  // Toggling a finished clip plays it from the start.
  audio_player_toggle_pause(p);
  EXPECT_FALSE(audio_player_is_finished(p));
  EXPECT_EQ(rig.position(), 0u);
  rig.at += 1s;
  EXPECT_EQ(rig.position(), 48000u);

  // Stop, then toggle: from the start again.
  audio_player_stop(p);
  EXPECT_TRUE(audio_player_is_paused(p));
  rig.at += 2s;
  EXPECT_EQ(rig.position(), 0u);
  audio_player_toggle_pause(p);
  rig.at += 1s;
  EXPECT_EQ(rig.position(), 48000u);

  // Seeking to the end while paused: finished at once; on the simulated
  // clock the request is applied again in play and the clip ends again.
  audio_player_pause(p);
  seek_audio_player(p, 1.0f);
  EXPECT_EQ(rig.position(), 480000u);
  audio_player_toggle_pause(p);
  EXPECT_FALSE(audio_player_is_paused(p));
  rig.at += 10ms;
  EXPECT_TRUE(audio_player_is_finished(p));
}

TEST(AudioNotePlayer, DeviceCallbackFillsFramesAndAppliesSeeks) {
  AudioPlayerShared shared;
  shared.samples = {0.1f, 0.2f, 0.3f};
  std::vector<float> buffer(5, -1.0f);
  audio_player_output(shared, buffer, 2);  // the last, shorter frame gets its own value
  EXPECT_EQ(buffer, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f}));
  EXPECT_TRUE(shared.finished);
  audio_player_output(shared, buffer, 2);
  EXPECT_EQ(buffer, std::vector<float>(5, 0.0f));

  shared.seek_request = 0.5f;
  std::vector<float> mono(3, -1.0f);
  audio_player_output(shared, mono, 1);
  EXPECT_EQ(mono, (std::vector<float>{0.2f, 0.3f, 0.0f}));
  EXPECT_FALSE(shared.seek_request);
  EXPECT_TRUE(shared.finished);
}

TEST(AudioNotePlayer, StartFailures) {
  const auto wav = encode_wav16(testing::tone(440, 16000, 1600), 16000);
  for (std::uint8_t mode : {2, 9}) {
    auto p = play_audio_recording(mode, wav, "Ana");
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error(), audio::kNoOutputDevice);
  }
  auto broken = play_audio_recording(1, std::vector<std::uint8_t>{1, 2, 3}, "Ana");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "Failed to decode audio: no RIFF tag found");
  auto empty = play_audio_recording(1, encode_wav16({}, 16000), "Ana");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error(), kEmptyRecording);
}

}  // namespace
}  // namespace tolvarine::platform::audio_notes
