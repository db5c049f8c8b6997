/*
 * Plays a decoded audio note either through the default output device or against a simulated clock
 * that moves the position without sound. The clip is resampled to the playback rate up front, so a
 * position is a sample index and the length follows from the count. Samples, position, pending
 * seek and finished flag live in a shared block under its mutex, which the device callback holds
 * while it fills a buffer. The control functions first bring the simulated clock up to date, which
 * does nothing for a device player.
 */
#include "tolvarine/platform/audio_notes/player.hpp"

#include <algorithm>
#include <utility>

#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

// A fraction of the clip as a position, in the 32-bit arithmetic of the
// slider that asks for it.
std::uint64_t position_of(float fraction, std::uint64_t count) {
  const float at = fraction * static_cast<float>(count);
  // NaN and negative products fail the comparison and give 0, which also keeps them out of the
  // unsigned cast.
  const auto whole = at > 0 ? static_cast<std::uint64_t>(at) : 0;
  // Float rounding can pass the end: a count of 16777219 becomes 16777220.0, so fraction 1 needs
  // the clamp.
  return std::min(whole, count);
}

// Applies and clears a pending seek; under the shared lock.
void take_seek(AudioPlayerShared& s) {
  if (!s.seek_request) return;
  s.position = position_of(*s.seek_request, s.samples.size());
  s.finished = false;
  s.seek_request.reset();
}

std::unique_ptr<AudioNotePlayer> new_player(std::vector<float> samples, std::uint32_t rate, std::string key) {
  auto player = std::make_unique<AudioNotePlayer>();
  // Read before the samples are moved away below; this copy lets the length be told without the
  // shared lock.
  player->sample_count = samples.size();
  player->sample_rate = rate;
  player->clip_key = std::move(key);
  player->shared->samples = std::move(samples);
  return player;
}

}  // namespace

Result<std::unique_ptr<AudioNotePlayer>, std::string> play_audio_recording(std::uint8_t audio_output_mode,
                                                                           std::span<const std::uint8_t> bytes,
                                                                           std::string clip_key) {
  if (audio_output_mode == core::kAudioSimulatedClock) {
    auto decoded = decode_audio_note(bytes);
    if (!decoded) return tl::unexpected(std::move(decoded.error()));
    auto player = new_player(resample_audio(decoded->samples, decoded->sample_rate, core::kSimulatedSampleRate),
                             core::kSimulatedSampleRate, std::move(clip_key));
    player->clock = std::make_unique<core::SimulatedClock>();
    // Time counts from here, so the decoding above does not move the position.
    player->clock->last = player->clock->now();
    return player;
  }
  if (audio_output_mode != core::kAudioDefaultDevices) return fail(std::string(audio::kNoOutputDevice));
  // The clip is decoded once the device's rate is known, after the device
  // has been found.
  std::unique_ptr<AudioNotePlayer> player;
  auto stream = audio::open_output_stream(
      audio::kAudioNoteTexts, [&](const audio::StreamConfig& config) -> Result<audio::RenderCallback, std::string> {
        auto decoded = decode_audio_note(bytes);
        if (!decoded) return tl::unexpected(std::move(decoded.error()));
        player = new_player(resample_audio(decoded->samples, decoded->sample_rate, config.sample_rate),
                            config.sample_rate, clip_key);
        // The callback shares ownership of the block and never touches the player, so the player's
        // own fields stay off the device thread.
        std::shared_ptr<AudioPlayerShared> shared = player->shared;
        return [shared](std::span<float> buffer, std::uint32_t channels) {
          audio_player_output(*shared, buffer, channels);
        };
      });
  if (!stream) return tl::unexpected(std::move(stream.error()));
  // The stream opens only after the maker has succeeded, so player is set here. The device may
  // already be playing by now.
  player->stream = std::move(*stream);
  return player;
}

void audio_player_output(AudioPlayerShared& shared, std::span<float> interleaved, std::uint32_t channels) {
  std::lock_guard lock(shared.mutex);
  take_seek(shared);
  const std::vector<float>& samples = shared.samples;
  audio::write_mono_frames(interleaved, channels, [&] {
    // Past the end the clip gives silence and the position stays put.
    if (shared.position >= samples.size()) return 0.0f;
    return samples[shared.position++];
  });
  if (shared.position >= samples.size()) shared.finished = true;
}

void advance_audio_player_clock(AudioNotePlayer& player) {
  if (!player.clock) return;
  core::SimulatedClock& clock = *player.clock;
  // The clock's mutex is taken before the shared one; keep that order wherever both are held.
  std::lock_guard clock_lock(clock.mutex);
  const core::PlayerTime now = clock.now();
  const std::chrono::duration<double> elapsed = now - clock.last;
  clock.last = now;
  const double ahead = elapsed.count() * player.sample_rate;
  // Half a second at 48000 Hz advances 24000 samples; a clock that went back advances none.
  const std::uint64_t advance = ahead > 0 ? static_cast<std::uint64_t>(ahead) : 0;
  AudioPlayerShared& s = *player.shared;
  std::lock_guard lock(s.mutex);
  // The seek comes first, so the elapsed time is added to the new position.
  take_seek(s);
  // While paused the elapsed time is dropped.
  if (player.paused) return;
  s.position = std::min<std::uint64_t>(s.position + advance, s.samples.size());
  if (s.position >= s.samples.size()) s.finished = true;
}

void audio_player_pause(AudioNotePlayer& player) {
  // Counts the time played so far, which would be dropped once paused is set.
  advance_audio_player_clock(player);
  if (player.stream) player.stream->pause();
  player.paused = true;
}

void audio_player_play(AudioNotePlayer& player) {
  // While paused is still true this discards the time spent paused; clearing the flag earlier
  // would jump ahead by that time.
  advance_audio_player_clock(player);
  if (audio_player_is_finished(player)) seek_audio_player(player, 0.0f);
  advance_audio_player_clock(player);
  if (player.stream) player.stream->play();
  player.paused = false;
  std::lock_guard lock(player.shared->mutex);
  player.shared->finished = false;
}

void audio_player_stop(AudioNotePlayer& player) {
  // Must precede the lock: stopping waits for the device callback, which needs the same mutex.
  if (player.stream) player.stream->pause();
  player.paused = true;
  std::lock_guard lock(player.shared->mutex);
  player.shared->finished = false;
  player.shared->position = 0;
  player.shared->seek_request = 0.0f;
}

void audio_player_toggle_pause(AudioNotePlayer& player) {
  if (!player.paused) {
    advance_audio_player_clock(player);
    bool finished = false;
    {
      std::lock_guard lock(player.shared->mutex);
      finished = player.shared->finished;
    }
    // A clip that ran out while unpaused is replayed from the start instead of paused.
    if (!finished) {
      audio_player_pause(player);
      return;
    }
  }
  audio_player_play(player);
}

void seek_audio_player(AudioNotePlayer& player, float fraction) {
  // NaN seeks to the start.
  const float f = fraction > 0 ? std::min(fraction, 1.0f) : 0.0f;
  AudioPlayerShared& s = *player.shared;
  std::lock_guard lock(s.mutex);
  s.seek_request = f;
  // During playback the request waits for the next buffer or clock update to apply it.
  if (!player.paused && !s.finished) return;
  // Paused or finished, the position moves at once so that the display follows: 0.25 of 48000
  // samples gives 12000.
  s.position = position_of(f, s.samples.size());
  s.finished = !s.samples.empty() && s.position >= s.samples.size();
}

bool audio_player_is_paused(const AudioNotePlayer& player) { return player.paused; }

bool audio_player_is_finished(AudioNotePlayer& player) {
  // Locks the shared mutex itself, so it is called before the lock below.
  advance_audio_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  return player.shared->finished;
}

float audio_player_position_secs(AudioNotePlayer& player) {
  advance_audio_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  if (player.sample_rate == 0) return 0;
  return static_cast<float>(player.shared->position) / static_cast<float>(player.sample_rate);
}

float audio_player_length_secs(const AudioNotePlayer& player) {
  if (player.sample_rate == 0) return 0;
  return static_cast<float>(player.sample_count) / static_cast<float>(player.sample_rate);
}

float audio_player_progress(AudioNotePlayer& player) {
  advance_audio_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  // An empty clip counts as fully played, which also avoids dividing by zero.
  if (player.sample_count == 0) return 1.0f;
  return std::min(static_cast<float>(player.shared->position) / static_cast<float>(player.sample_count), 1.0f);
}

}  // namespace tolvarine::platform::audio_notes
