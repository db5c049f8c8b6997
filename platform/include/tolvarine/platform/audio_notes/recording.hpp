#pragma once
// Recording an audio note from the default microphone into memory: the
// recorder with its shared capture buffer (the input stream's callback
// appends to it on the device thread), the level and signal queries of the
// recording window, the sample-rate converter and the encoding of the
// finished capture as a 16-bit mono WAV file at 16000 Hz, the bytes a voice
// note stores.
//
// With the audio output mode at 1 no device is touched: a 440 Hz tone at
// 48000 Hz takes the place of the capture, produced on the UI thread by
// pump_synthetic_input from the recorder's clock. Any other mode but 0
// records nothing at 44100 Hz.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform::audio_notes {

using Instant = std::chrono::steady_clock::time_point;

// The captured mono samples at the recorder's rate, shared with the input
// stream's callback.
struct CaptureBuffer {
  std::mutex mutex;
  std::vector<float> samples;
  // At most this many samples are kept (the recording limit and a second
  // more, at the recorder's rate): a recording nobody stops no longer grows
  // without end. `full` is set once samples were left out.
  std::size_t capacity = 0;
  bool full = false;
};

// A recording stops at 30 seconds; the capture keeps one second more.
inline constexpr std::uint32_t kRecordingLimitSeconds = 30;
inline constexpr std::uint32_t kCaptureSeconds = kRecordingLimitSeconds + 1;

inline constexpr char kSyntheticInputName[] = "Synthetic input";
inline constexpr std::uint32_t kNoteSampleRate = 16000;

struct AudioRecorder {
  // The clock the recording's timer and the synthetic source read; tests
  // replace it.
  std::function<Instant()> now = [] { return std::chrono::steady_clock::now(); };
  std::shared_ptr<CaptureBuffer> buffer = std::make_shared<CaptureBuffer>();
  // Declared after the buffer so that the stream closes first.
  std::optional<audio::AudioStream> stream;
  // The input device's name; "Synthetic input" in simulated mode; none
  // without a device.
  std::optional<std::string> device_name;
  Instant started_at{};
  std::optional<Instant> synthetic_started_at;  // simulated mode only
  std::uint32_t sample_rate = 44100;
};

// Starts recording; never fails: without a usable device the recorder has
// no stream and its buffer stays empty. `now` replaces the clock (tests).
std::unique_ptr<AudioRecorder> start_audio_recording(std::uint8_t audio_output_mode,
                                                     std::function<Instant()> now = nullptr);

// Whether the capture reached its cap: the frame finishes the recording.
bool recording_full(AudioRecorder& recorder);

// Tops up the synthetic tone to the recorder's clock (at least 480 samples);
// nothing outside simulated mode. Every query below calls it first.
void pump_synthetic_input(AudioRecorder& recorder);

// False once more than 999 samples exist and the last second of them has an
// RMS level of at most 0.003: the window then warns that no signal arrives.
bool recording_has_signal(AudioRecorder& recorder);

// `n` (at least 1) bars of the last half second for the level meter, scaled
// so that the loudest is 0.8 (none above 1); an idle wave from the wall clock
// while nothing has been captured.
std::vector<float> recording_level_bars(AudioRecorder& recorder, std::size_t n);

// The RMS of each of `n` chunks of `chunk` samples of `window` (0 for a chunk
// that starts past its end).
std::vector<float> bar_rms_levels(std::span<const float> window, std::size_t chunk, std::size_t n);

// Stops the stream and encodes the capture at 16000 Hz as WAV bytes.
Result<std::vector<std::uint8_t>, std::string> finish_audio_recording(std::unique_ptr<AudioRecorder> recorder);

// Converts a mono signal between rates: a box filter over the input samples
// each output sample covers when going down, linear interpolation going up;
// a copy when either rate is 0 or they are equal.
std::vector<float> resample_audio(std::span<const float> samples, std::uint32_t from, std::uint32_t to);

// The 44-byte header of a 16-bit mono PCM WAV at `rate` followed by the
// samples, each clamped to -1..1, scaled by 32767 and truncated.
std::vector<std::uint8_t> encode_wav16(std::span<const float> samples, std::uint32_t rate);

}  // namespace tolvarine::platform::audio_notes
