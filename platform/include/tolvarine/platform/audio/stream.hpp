#pragma once
// Streams on the system's default audio output and input devices, over
// PortAudio. Every sound the program plays and every microphone signal it
// reads goes through these two operations. A stream lives as long as its
// AudioStream handle: while it exists the device thread keeps calling the
// stream's callback; dropping it closes the stream and releases the callback
// with everything it owns.
//
// Callbacks run on the device's own thread, never on the UI thread. They share
// state with their owner only through cells the owner made before opening the
// stream, take each lock for one buffer at most and never wait for the UI.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/audio/samples.hpp"

namespace tolvarine::platform::audio {

// What a caller is told of the device before its source is prepared.
struct StreamConfig {
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
};

// Fills one device period: the interleaved float buffer and its channel
// count. Callbacks follow write_mono_frames: one value of their mono source
// per frame, 0 once the source is exhausted or not ready.
using RenderCallback = std::function<void(std::span<float> interleaved, std::uint32_t channels)>;
// Prepares the caller's source for the device's rate and channel count and
// returns its render callback, or the caller's own message.
using RenderCallbackMaker = std::function<Result<RenderCallback, std::string>(const StreamConfig&)>;

// The texts one kind of caller fails with: the whole text when there is no
// device, the prefixes put before the device layer's description when the
// stream cannot be built or started, and the prefix of the line a running
// stream's error writes to standard error.
struct OutputTexts {
  std::string_view no_device;
  std::string_view start;
  std::string_view play;
  std::string_view runtime_error;
};

inline constexpr std::string_view kNoOutputDevice = "No audio output device found. Check your system sound settings.";
inline constexpr std::string_view kOutputConfigError = "Output device config error: ";

inline constexpr OutputTexts kAlertTexts{"No audio output device found.", "Failed to start the alert: ",
                                         "Failed to play the alert: ", "Alert playback error: "};
inline constexpr OutputTexts kAudioNoteTexts{
    kNoOutputDevice, "Failed to start audio playback: ", "Failed to play audio: ", "Audio playback error: "};
inline constexpr OutputTexts kScorePlayerTexts{
    kNoOutputDevice, "Failed to start playback: ", "Failed to play: ", "Hidden bar playback error: "};
inline constexpr OutputTexts kClickTrackTexts{kNoOutputDevice, "Failed to start the click track: ",
                                              "Failed to play the click track: ", "Metric ruler playback error: "};

// The handle of one open device stream. Move-only; dropping it closes the
// stream.
class AudioStream {
 public:
  struct Impl;
  explicit AudioStream(std::unique_ptr<Impl> impl);
  AudioStream(AudioStream&&) noexcept;
  AudioStream& operator=(AudioStream&&) noexcept;
  ~AudioStream();

  // Stop and resume the device callback (the players pause with these).
  // Failures go to the stream's standard-error line.
  void pause();
  void play();

  // Why the stream ended by itself (a device unplugged, a host error), once
  // it has; none while it runs or after the program stopped it. Owners poll
  // it, stop what depends on the stream and tell the user.
  std::optional<std::string> failure() const;

  // A stream with no device behind it that has already ended with `why`.
  static AudioStream ended(std::string why);

 private:
  std::unique_ptr<Impl> impl_;
};

// Opens the default output device with its own sample rate and channel count
// (at most two channels: the signal is mono), 32-bit float samples and the
// device's default buffer size, then starts it. Fails with the caller's
// no-device text, kOutputConfigError and the description, the caller's
// message from `make_render`, or the caller's start or play prefix and the
// description.
Result<AudioStream, std::string> open_output_stream(const OutputTexts& texts, const RenderCallbackMaker& make_render);

// Takes the mono blocks of an input stream, on the device thread.
using InputConsumer = std::function<void(std::span<const float> mono)>;

struct InputStream {
  AudioStream stream;
  std::string device_name;  // "Unknown Device" when the device gives none
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
};

// Opens the default input device with its own sample rate and channel count
// and the default buffer size, in 32-bit float when the device takes it,
// else signed 16-bit, and starts it; every block reaches `consumer` averaged
// down to mono. Nothing when there is no device or it cannot be opened or
// started: callers say what that means for them.
std::optional<InputStream> open_input_stream(InputConsumer consumer);

// The texts the microphone of the acoustic page turn fails with.
inline constexpr std::string_view kNoMicrophone = "No microphone was found.";
inline constexpr std::string_view kMicrophoneUnreadable = "The microphone could not be read: ";
inline constexpr std::string_view kMicrophoneFormat = "The microphone's format is not one the app reads.";
inline constexpr std::string_view kMicrophoneStart = "The microphone would not start: ";

// Takes each block of an input stream as the device gives it, on the device
// thread, without copying: interleaved frames of `channels` samples in
// `format`. Nothing is allocated between the device and this call.
using RawInputConsumer =
    std::function<void(const void* samples, std::size_t frames, std::uint32_t channels, SampleFormat format)>;

// Opens the default input device with its own rate and channel count (at
// most two) in 32-bit float, else signed 16-bit, and starts it. Fails with kNoMicrophone, kMicrophoneUnreadable and the
// description, kMicrophoneFormat, or kMicrophoneStart and the description.
Result<InputStream, std::string> open_raw_input_stream(RawInputConsumer consumer);

// One line on standard error: the prefix, the error and a line break. A
// running stream's error also becomes its failure().
void report_stream_error(std::string_view prefix, std::string_view error);
// report_stream_error with "An error occurred on input stream: ".
void report_input_stream_error(std::string_view error);

}  // namespace tolvarine::platform::audio
