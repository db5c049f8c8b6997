/*
 * Starts playing a click pattern at a given tempo and hands back the player that owns the output.
 * The mode picks the simulated clock or a device stream; with a stream, the render callback draws
 * on state shared with the player. Any other mode, or a stream that fails to open, yields an error
 * string.
 */
#include "tolvarine/platform/playback/click_track.hpp"

#include <memory>
#include <utility>

namespace tolvarine::platform {

Result<RulerPlayer, std::string> start_click_track(std::uint8_t audio_output_mode, const core::ClickPattern& pattern,
                                                   std::uint16_t bpm, const std::function<core::PlayerTime()>& now) {
  RulerPlayer player;
  if (audio_output_mode == core::kAudioSimulatedClock) {
    static_cast<core::RulerPlayback&>(player) = core::simulated_ruler_playback(pattern, bpm, now);
    return player;
  }
  if (audio_output_mode != core::kAudioDefaultDevices) return tl::unexpected(std::string(audio::kNoOutputDevice));
  // The callback captures this copy, so the state outlives the player if the callback does.
  std::shared_ptr<core::RulerPlayerShared> shared = player.shared;
  auto stream = audio::open_output_stream(
      audio::kClickTrackTexts,
      [&pattern, bpm, shared](const audio::StreamConfig& config) -> Result<audio::RenderCallback, std::string> {
        // Made before the device pulls its first buffer, at the device's rate.
        shared->state = core::new_ruler_player_state(pattern, bpm, config.sample_rate);
        return [shared](std::span<float> buffer, std::uint32_t channels) {
          core::ruler_player_output(*shared, buffer, channels);
        };
      });
  if (!stream) return tl::unexpected(std::move(stream.error()));
  player.stream = std::move(*stream);
  return player;
}

}  // namespace tolvarine::platform
