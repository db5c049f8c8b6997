/*
 * Starts a ruler player that owns its pattern and clock function, on the simulated clock or on a
 * device stream. On the device path the state is built once the stream's rate is known, and the
 * returned callback then renders from it.
 */
#include "tolvarine/platform/playback/ruler_player.hpp"

#include <utility>

#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::platform {

Result<RulerPlayer, std::string> start_ruler_player(std::uint8_t audio_output_mode, core::ClickPattern pattern,
                                                    std::uint16_t bpm, std::function<core::PlayerTime()> now) {
  RulerPlayer player;
  if (audio_output_mode == core::kAudioSimulatedClock) {
    // Only the core::RulerPlayback base is assigned, and no stream is opened on this path.
    static_cast<core::RulerPlayback&>(player) = core::simulated_ruler_playback(std::move(pattern), bpm, std::move(now));
    return player;
  }
  if (audio_output_mode != core::kAudioDefaultDevices) return tl::unexpected(std::string(audio::kNoOutputDevice));
  std::shared_ptr<core::RulerPlayerShared> shared = player.shared;
  auto stream = audio::open_output_stream(
      audio::kClickTrackTexts,
      [shared, &pattern, bpm](const audio::StreamConfig& config) -> Result<audio::RenderCallback, std::string> {
        // The state is made at the device's rate before the first buffer.
        {
          std::lock_guard lock(shared->mutex);
          // The pattern is moved out of the parameter through a reference, so this must run at
          // most once, before start_ruler_player returns.
          shared->state = core::new_ruler_player_state(std::move(pattern), bpm, config.sample_rate);
        }
        return [shared](std::span<float> buffer, std::uint32_t channels) {
          core::ruler_player_output(*shared, buffer, channels);
        };
      });
  if (!stream) return tl::unexpected(std::move(stream.error()));
  player.stream = std::move(*stream);
  return player;
}

}  // namespace tolvarine::platform
