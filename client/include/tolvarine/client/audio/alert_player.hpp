#pragma once
// The alert player: plays one synthesised cue (the count-in, the tap chime)
// once through the default output device. The caller keeps the returned
// stream in its own slot for as long as the cue may sound; the next cue of the
// same kind replaces the stream, which stops whatever was still sounding.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/sounds/synth.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::client::audio {

// No stream (with an audio output mode other than 0 nothing is played and no
// device is touched), or the running stream; failures carry the message.
using AlertPlayback = Result<std::optional<platform::audio::AudioStream>, std::string>;

// Three clicks `beat_period_seconds` apart and a start sound on the fourth beat.
AlertPlayback play_count_in(std::uint8_t audio_output_mode, double beat_period_seconds);
// The two-tone chime at level 0.8.
AlertPlayback play_tap_sound(std::uint8_t audio_output_mode);

// The render callback of an alert: the rendered sound once, one sample a frame
// in every channel, then silence for as long as the stream stays open. The
// read index lives in a cell of its own and is never reset.
class AlertOutput {
 public:
  explicit AlertOutput(core::Samples samples)
      : samples_(std::make_shared<const core::Samples>(std::move(samples))), cell_(std::make_shared<Cell>()) {}

  void operator()(std::span<float> interleaved, std::uint32_t channels) const;

 private:
  struct Cell {
    std::mutex mutex;
    std::uint64_t index = 0;
  };
  std::shared_ptr<const core::Samples> samples_;
  std::shared_ptr<Cell> cell_;
};

}  // namespace tolvarine::client::audio
