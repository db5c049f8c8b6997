/*
 * Plays and captures sound through PortAudio on the default devices. Each open function builds an
 * Impl on the heap, takes channels, rate and format from the device, opens the stream with the
 * Impl's address as callback data, registers the finished callback and starts the stream. From
 * then on the device thread passes buffers to the render or consumer callback, while pausing,
 * resuming and closing go through the library lock. The two sides share the stopping flag and the
 * mutex-guarded failure text, which tell a stream the program ended from one the device ended.
 */
#include "tolvarine/platform/audio/stream.hpp"

#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace tolvarine::platform::audio {
namespace {

// PortAudio's own calls are not safe from several threads at once (streams
// open on the UI thread and on workers); every call outside the device
// callbacks takes this lock.
std::mutex& library_mutex() {
  // Built on first use and not recursive: code that holds it must not create or destroy a
  // LibraryRef, nor destroy an Impl whose stream is still set, because both lock it themselves.
  static std::mutex m;
  return m;
}

std::string error_text(PaError err) {
  if (err == paUnanticipatedHostError) {
    // This code only says that the host API failed, so the host's own message is preferred; a
    // missing or empty one falls back to PortAudio's general text.
    const PaHostErrorInfo* info = Pa_GetLastHostErrorInfo();
    if (info != nullptr && info->errorText != nullptr && info->errorText[0] != '\0') return info->errorText;
  }
  return Pa_GetErrorText(err);
}

// One reference on the library, held by every open stream.
class LibraryRef {
 public:
  LibraryRef() {
    std::lock_guard lock(library_mutex());
    ok_ = Pa_Initialize() == paNoError;
  }
  ~LibraryRef() {
    // PortAudio counts initializations: each successful Pa_Initialize needs one Pa_Terminate, and
    // a failed one must have none.
    if (!ok_) return;
    std::lock_guard lock(library_mutex());
    Pa_Terminate();
  }
  LibraryRef(const LibraryRef&) = delete;
  LibraryRef& operator=(const LibraryRef&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace

struct AudioStream::Impl {
  // Declared first, so destroyed last: the library is released after ~Impl has closed the stream.
  // The lock taken in ~Impl ends with its body, before ~LibraryRef takes the same mutex.
  LibraryRef library;
  // Null for a stream that failed to open or was made by ended(); pause, play and the destructor
  // then have nothing to do.
  PaStream* stream = nullptr;
  // The device thread reads this without a lock, so it is set before the stream opens and stays
  // fixed afterwards.
  std::uint32_t channels = 1;
  RenderCallback render;
  // Input side: the format delivered and the downmix of the data callback.
  SampleFormat format = SampleFormat::Float32;
  // Filled by open_input_stream before its stream opens; output and raw streams leave it empty.
  std::optional<MonoDownmix> downmix;
  InputConsumer consumer;
  RawInputConsumer raw_consumer;
  // How an error of the running stream is told: one line on standard error
  // with the stream's own prefix.
  std::function<void(std::string_view)> report_error;
  // Why the stream ended by itself; written once by the device thread.
  mutable std::mutex failure_mutex;
  // Empty as long as the stream has not ended by itself; ended() fills it directly, without any
  // device.
  std::optional<std::string> failure;
  // Set before the program itself stops the stream, so that the stream's
  // end is told apart from one the device forced.
  std::atomic<bool> stopping{false};

  ~Impl() {
    if (stream == nullptr) return;
    // Closing a running stream can lead to finished_callback, which must already see the flag or
    // it would record a failure.
    stopping = true;
    std::lock_guard lock(library_mutex());
    // Drops buffers still pending. Once it returns, the device thread no longer uses this object,
    // so the members can be destroyed.
    Pa_CloseStream(stream);
  }

  static int output_callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                             PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<Impl*>(user);
    // The buffer is interleaved, so its length counts samples: 480 frames of 2 channels give 960
    // floats.
    std::span<float> buffer(static_cast<float*>(output), frames * self->channels);
    // Without a renderer the buffer is still filled, with silence, since PortAudio plays whatever
    // it holds.
    if (self->render) self->render(buffer, self->channels);
    else std::fill(buffer.begin(), buffer.end(), 0.0f);
    return paContinue;
  }

  static int input_callback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                            PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<Impl*>(user);
    // PortAudio may pass no input buffer; the block is skipped and the stream goes on.
    if (input == nullptr || !self->downmix || !self->consumer) return paContinue;
    const std::size_t n = frames * self->channels;
    std::span<const float> mono;
    // The cast must match the sample format the stream was opened with, which open_input_stream
    // keeps in format.
    if (self->format == SampleFormat::Int16)
      mono = self->downmix->downmix(std::span(static_cast<const std::int16_t*>(input), n));
    else mono = self->downmix->downmix(std::span(static_cast<const float*>(input), n));
    self->consumer(mono);
    return paContinue;
  }

  static int raw_input_callback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                                PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<Impl*>(user);
    // Passes frames, not samples: 480 frames of 16-bit stereo are 480 * 2 * 2 = 1920 bytes at
    // input.
    if (input != nullptr && self->raw_consumer) self->raw_consumer(input, frames, self->channels, self->format);
    return paContinue;
  }

  static void finished_callback(void* user) {
    auto* self = static_cast<Impl*>(user);
    // PortAudio also calls this after a requested stop. It must not take the library lock: pause()
    // holds that lock while Pa_StopStream waits for the stream to end.
    if (self->stopping) return;
    constexpr std::string_view kForced = "the device stopped the stream";
    if (self->report_error) self->report_error(kForced);
    std::lock_guard lock(self->failure_mutex);
    // The first reason stays; a later end does not replace it.
    if (!self->failure) self->failure = std::string(kForced);
  }
};

AudioStream::AudioStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here, where Impl is complete. A move hands over the
// pointer only, so the address PortAudio holds stays valid; assigning over an open stream closes
// it.
AudioStream::AudioStream(AudioStream&&) noexcept = default;
AudioStream& AudioStream::operator=(AudioStream&&) noexcept = default;
AudioStream::~AudioStream() = default;

void AudioStream::pause() {
  if (!impl_ || impl_->stream == nullptr) return;
  // Set before Pa_StopStream, whose finished callback would otherwise report a forced stop.
  impl_->stopping = true;
  PaError err;
  {
    std::lock_guard lock(library_mutex());
    // A stream that is not active is left as it is, so pausing twice raises no error.
    // Pa_StopStream lets the pending buffers play out before it returns.
    err = Pa_IsStreamActive(impl_->stream) == 1 ? Pa_StopStream(impl_->stream) : paNoError;
  }
  if (err != paNoError && impl_->report_error) impl_->report_error(error_text(err));
}

std::optional<std::string> AudioStream::failure() const {
  // A moved-from or empty AudioStream has no Impl and so no failure to tell.
  if (!impl_) return std::nullopt;
  std::lock_guard lock(impl_->failure_mutex);
  return impl_->failure;
}

AudioStream AudioStream::ended(std::string why) {
  auto impl = std::make_unique<Impl>();
  // The stream stays null, so pause() and play() do nothing and failure() gives this text from the
  // start.
  impl->failure = std::move(why);
  return AudioStream(std::move(impl));
}

void AudioStream::play() {
  if (!impl_ || impl_->stream == nullptr) return;
  PaError err;
  {
    std::lock_guard lock(library_mutex());
    // Resuming a stream that has not been stopped does nothing, and the flag below keeps its
    // value.
    if (Pa_IsStreamStopped(impl_->stream) != 1) return;
    // Cleared before the start, so that an end the device forces right after it is already
    // recorded.
    impl_->stopping = false;
    err = Pa_StartStream(impl_->stream);
  }
  if (err != paNoError && impl_->report_error) impl_->report_error(error_text(err));
}

Result<AudioStream, std::string> open_output_stream(const OutputTexts& texts, const RenderCallbackMaker& make_render) {
  auto impl = std::make_unique<AudioStream::Impl>();
  // The prefix is copied into a string because the closure lives as long as the stream, beyond
  // this call's texts.
  impl->report_error = [prefix = std::string(texts.runtime_error)](std::string_view error) {
    report_stream_error(prefix, error);
  };
  // A library that does not start is told to the user as a missing device.
  if (!impl->library.ok()) return tl::unexpected(std::string(texts.no_device));

  PaStreamParameters params{};
  StreamConfig config;
  {
    // The lock covers just the device query. What is needed later is copied into params and
    // config, so info is not used after this block.
    std::lock_guard lock(library_mutex());
    params.device = Pa_GetDefaultOutputDevice();
    if (params.device == paNoDevice) return tl::unexpected(std::string(texts.no_device));
    const PaDeviceInfo* info = Pa_GetDeviceInfo(params.device);
    if (info == nullptr) return tl::unexpected(std::string(kOutputConfigError) + "the device gives no configuration");
    // The signal is mono: a device that offers many channels gets two, each
    // carrying the same sample.
    if (info->maxOutputChannels <= 0)
      return tl::unexpected(std::string(kOutputConfigError) + "the device has no output channels");
    // A device with 8 channels gets 2, a mono one stays at 1. The rate loses its fraction, and the
    // stream is opened with that whole number, the same one the renderer is told.
    config.channels = static_cast<std::uint32_t>(std::min(info->maxOutputChannels, 2));
    config.sample_rate = static_cast<std::uint32_t>(info->defaultSampleRate);
    if (config.sample_rate == 0)
      return tl::unexpected(std::string(kOutputConfigError) + "the device gives no sample rate");
    params.channelCount = static_cast<int>(config.channels);
    params.sampleFormat = paFloat32;
    params.suggestedLatency = info->defaultLowOutputLatency;
  }

  // Runs without the library lock because it can take long: the note player decodes and resamples
  // a whole clip here.
  auto render = make_render(config);
  if (!render) return tl::unexpected(std::move(render.error()));
  impl->render = std::move(*render);
  impl->channels = config.channels;

  // Taken after impl was declared, so on an early return the lock is released first and the
  // destructor of impl can take it again.
  std::lock_guard lock(library_mutex());
  PaError err = Pa_OpenStream(&impl->stream, nullptr, &params, config.sample_rate, paFramesPerBufferUnspecified,
                              paNoFlag, &AudioStream::Impl::output_callback, impl.get());
  if (err != paNoError) {
    impl->stream = nullptr;
    return tl::unexpected(std::string(texts.start) + error_text(err));
  }
  // PortAudio accepts this callback only while the stream is stopped, hence between opening and
  // starting.
  Pa_SetStreamFinishedCallback(impl->stream, &AudioStream::Impl::finished_callback);
  err = Pa_StartStream(impl->stream);
  if (err != paNoError) {
    // The text is taken before the close, since a further PortAudio call could replace the last
    // host error.
    const std::string message = std::string(texts.play) + error_text(err);
    impl->stopping = true;
    Pa_CloseStream(impl->stream);
    // Nulled so that ~Impl does not close the stream a second time.
    impl->stream = nullptr;
    return tl::unexpected(message);
  }
  return AudioStream(std::move(impl));
}

std::optional<InputStream> open_input_stream(InputConsumer consumer) {
  auto impl = std::make_unique<AudioStream::Impl>();
  impl->report_error = report_input_stream_error;
  // The library is initialized before this function takes the lock, which the constructor of
  // LibraryRef needs itself.
  if (!impl->library.ok()) return std::nullopt;

  InputStream result{AudioStream(nullptr), "Unknown Device", 0, 0};
  std::lock_guard lock(library_mutex());
  PaStreamParameters params{};
  params.device = Pa_GetDefaultInputDevice();
  if (params.device == paNoDevice) return std::nullopt;
  const PaDeviceInfo* info = Pa_GetDeviceInfo(params.device);
  if (info == nullptr || info->maxInputChannels <= 0 || info->defaultSampleRate <= 0) return std::nullopt;
  if (info->name != nullptr && info->name[0] != '\0') result.device_name = info->name;
  // A device gives no default sample format here: float is asked first,
  // signed 16-bit when the device refuses it.
  params.channelCount = std::min(info->maxInputChannels, 2);
  params.suggestedLatency = info->defaultLowInputLatency;
  params.sampleFormat = paFloat32;
  // Asks without opening anything; the answer holds for this channel count, latency and rate
  // together.
  if (Pa_IsFormatSupported(&params, nullptr, info->defaultSampleRate) != paFormatIsSupported) {
    params.sampleFormat = paInt16;
    if (Pa_IsFormatSupported(&params, nullptr, info->defaultSampleRate) != paFormatIsSupported) return std::nullopt;
    impl->format = SampleFormat::Int16;
  }
  result.channels = static_cast<std::uint32_t>(params.channelCount);
  result.sample_rate = static_cast<std::uint32_t>(info->defaultSampleRate);
  impl->channels = result.channels;
  impl->downmix.emplace(result.channels);
  // Consumer and downmix are in place before the stream starts, because the first block can arrive
  // at once.
  impl->consumer = std::move(consumer);

  if (Pa_OpenStream(&impl->stream, &params, nullptr, info->defaultSampleRate, paFramesPerBufferUnspecified, paNoFlag,
                    &AudioStream::Impl::input_callback, impl.get()) != paNoError) {
    impl->stream = nullptr;
    return std::nullopt;
  }
  Pa_SetStreamFinishedCallback(impl->stream, &AudioStream::Impl::finished_callback);
  if (Pa_StartStream(impl->stream) != paNoError) {
    impl->stopping = true;
    Pa_CloseStream(impl->stream);
    impl->stream = nullptr;
    return std::nullopt;
  }
  result.stream = AudioStream(std::move(impl));
  return result;
}

Result<InputStream, std::string> open_raw_input_stream(RawInputConsumer consumer) {
  auto impl = std::make_unique<AudioStream::Impl>();
  impl->report_error = report_input_stream_error;
  if (!impl->library.ok()) return tl::unexpected(std::string(kNoMicrophone));
  InputStream result{AudioStream(nullptr), "Unknown Device", 0, 0};
  std::lock_guard lock(library_mutex());
  PaStreamParameters params{};
  params.device = Pa_GetDefaultInputDevice();
  if (params.device == paNoDevice) return tl::unexpected(std::string(kNoMicrophone));
  const PaDeviceInfo* info = Pa_GetDeviceInfo(params.device);
  if (info == nullptr) return tl::unexpected(std::string(kMicrophoneUnreadable) + "the device gives no configuration");
  // Written as a negation so that a NaN rate is refused too.
  if (info->maxInputChannels <= 0 || !(info->defaultSampleRate > 0))
    return tl::unexpected(std::string(kMicrophoneUnreadable) + "the device gives no input channels or rate");
  if (info->name != nullptr && info->name[0] != '\0') result.device_name = info->name;
  params.channelCount = std::min(info->maxInputChannels, 2);
  params.suggestedLatency = info->defaultLowInputLatency;
  // PortAudio offers float and signed 16-bit input here; anything else is
  // a format the app does not read.
  constexpr std::pair<PaSampleFormat, SampleFormat> kFormats[] = {{paFloat32, SampleFormat::Float32},
                                                                  {paInt16, SampleFormat::Int16}};
  bool supported = false;
  // Float is tried first. The loop stops at the first supported format, so params.sampleFormat and
  // impl->format name the same one when the stream opens.
  for (const auto& [pa, ours] : kFormats) {
    params.sampleFormat = pa;
    if (Pa_IsFormatSupported(&params, nullptr, info->defaultSampleRate) == paFormatIsSupported) {
      impl->format = ours;
      supported = true;
      break;
    }
  }
  if (!supported) return tl::unexpected(std::string(kMicrophoneFormat));
  result.channels = static_cast<std::uint32_t>(params.channelCount);
  result.sample_rate = static_cast<std::uint32_t>(info->defaultSampleRate);
  impl->channels = result.channels;
  impl->raw_consumer = std::move(consumer);
  // A failed open gives the same text as an unsupported format; a failed start below adds
  // PortAudio's reason.
  if (Pa_OpenStream(&impl->stream, &params, nullptr, info->defaultSampleRate, paFramesPerBufferUnspecified, paNoFlag,
                    &AudioStream::Impl::raw_input_callback, impl.get()) != paNoError) {
    impl->stream = nullptr;
    return tl::unexpected(std::string(kMicrophoneFormat));
  }
  Pa_SetStreamFinishedCallback(impl->stream, &AudioStream::Impl::finished_callback);
  if (const PaError err = Pa_StartStream(impl->stream); err != paNoError) {
    const std::string message = std::string(kMicrophoneStart) + error_text(err);
    impl->stopping = true;
    Pa_CloseStream(impl->stream);
    impl->stream = nullptr;
    return tl::unexpected(message);
  }
  result.stream = AudioStream(std::move(impl));
  return result;
}

void report_stream_error(std::string_view prefix, std::string_view error) {
  // The views need not end in a null character, so their lengths are passed as precisions, which
  // printf takes as int.
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(error.size()),
               error.data());
}

void report_input_stream_error(std::string_view error) {
  report_stream_error("An error occurred on input stream: ", error);
}

}  // namespace tolvarine::platform::audio
