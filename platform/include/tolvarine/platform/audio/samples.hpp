#pragma once
// The program's internal audio signal is mono, 32-bit float, nominally
// -1..1, at the rate of the device that produces or consumes it. These are
// the conversions between that signal and the device buffers: input samples
// to float, interleaved input blocks averaged down to mono, and a mono source
// spread over every channel of an interleaved output buffer. Nothing here
// clips or limits: producers keep their own levels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvarine::platform::audio {

// The input sample formats a stream can carry.
enum class SampleFormat : std::uint8_t { Int16, UInt16, Float32 };

inline float sample_to_float(std::int16_t s) { return static_cast<float>(s) / 32767.0f; }
inline float sample_to_float(std::uint16_t s) { return (static_cast<float>(s) - 32767.5f) / 32767.5f; }
inline float sample_to_float(float s) { return s; }

// Averages interleaved input blocks down to mono. One instance lives with an
// input stream's data callback: its scratch vector keeps its allocation from
// block to block and grows only for a block larger than any before.
class MonoDownmix {
 public:
  // A configuration of 0 channels is averaged as 1 channel.
  explicit MonoDownmix(std::uint32_t channels) : channels_(channels == 0 ? 1 : channels) {}

  std::uint32_t channels() const { return channels_; }

  // The mono values of one block: one per complete frame, a trailing
  // incomplete frame dropped. The span stays valid until the next call.
  template <class Sample>
  std::span<const float> downmix(std::span<const Sample> block) {
    scratch_.clear();
    float sum = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
      sum += sample_to_float(block[i]);
      if (i % channels_ == channels_ - 1) {
        scratch_.push_back(sum / static_cast<float>(channels_));
        sum = 0;
      }
    }
    return scratch_;
  }

 private:
  std::uint32_t channels_;
  std::vector<float> scratch_;
};

// Fills an interleaved output buffer from a mono source: one call of next()
// per frame (a shorter last piece of the buffer counts as a frame), its value
// written into every sample of the frame. A buffer with 0 channels is taken
// as mono.
template <class Next>
void write_mono_frames(std::span<float> buffer, std::uint32_t channels, Next&& next) {
  const std::size_t step = channels == 0 ? 1 : channels;
  for (std::size_t frame = 0; frame < buffer.size(); frame += step) {
    const float value = next();
    const std::size_t end = frame + step < buffer.size() ? frame + step : buffer.size();
    for (std::size_t i = frame; i < end; ++i) buffer[i] = value;
  }
}

}  // namespace tolvarine::platform::audio
