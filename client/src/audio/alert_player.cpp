/*
 * Plays short generated sounds, each through its own output stream: the samples are rendered once
 * the stream's rate is known, and the stream's callback then hands them out one by one.
 */
#include "tolvarine/client/audio/alert_player.hpp"

#include <utility>

#include "tolvarine/platform/audio/samples.hpp"

namespace tolvarine::client::audio {
namespace audio = platform::audio;

void AlertOutput::operator()(std::span<float> interleaved, std::uint32_t channels) const {
  std::lock_guard lock(cell_->mutex);
  const core::Samples& samples = *samples_;
  audio::write_mono_frames(interleaved, channels, [&] {
    // The index runs on past the last sample and is not wrapped, so a finished sound turns into
    // silence instead of starting again.
    const std::uint64_t i = cell_->index++;
    return i < samples.size() ? samples[i] : 0.0f;
  });
}

namespace {

template <class Render>
AlertPlayback play_alert(std::uint8_t audio_output_mode, Render render) {
  // A mode other than 0 succeeds with an empty optional, which keeps silence by choice apart from
  // a stream that failed to open.
  if (audio_output_mode != 0) return std::optional<audio::AudioStream>{};
  auto stream = audio::open_output_stream(
      audio::kAlertTexts, [&](const audio::StreamConfig& config) -> Result<audio::RenderCallback, std::string> {
        return audio::RenderCallback(AlertOutput(render(config.sample_rate)));
      });
  if (!stream) return tl::unexpected(std::move(stream).error());
  return std::optional<audio::AudioStream>(std::move(*stream));
}

}  // namespace

AlertPlayback play_count_in(std::uint8_t audio_output_mode, double beat_period_seconds) {
  return play_alert(audio_output_mode,
                    [=](std::uint32_t rate) { return core::render_count_in(rate, beat_period_seconds); });
}

AlertPlayback play_tap_sound(std::uint8_t audio_output_mode) {
  return play_alert(audio_output_mode, [](std::uint32_t rate) { return core::render_tap_sound(rate, 0.8f); });
}

}  // namespace tolvarine::client::audio
