/*
 * Captures mono float samples into a buffer shared with the audio callback, shows their level
 * while recording goes on, and turns them into a 16-bit WAV at the end. Samples come either from
 * the input device's callback or from a tone computed out of elapsed time, which the query
 * functions top up before they read. The buffer's mutex guards the samples, their cap and the full
 * flag, because the callback adds to them while the meter reads. Finishing consumes the recorder:
 * the stream is stopped, the samples are copied, resampled and encoded.
 */
#include "tolvarine/platform/audio_notes/recording.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

constexpr std::uint32_t kSyntheticRate = core::kSimulatedSampleRate;
constexpr std::size_t kSyntheticMinimum = 480;
constexpr std::uint32_t kSilentRate = 44100;

// A 64-bit float as a sample count: truncated, negatives and NaN as 0,
// saturating.
std::uint64_t as_count(double v) {
  if (!(v > 0)) return 0;
  // The literal rounds to 2^64 as a double, which no longer fits the integer, so equality has to
  // saturate as well. NaN has already left through the negated comparison above.
  if (v >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

float rms(std::span<const float> values) {
  if (values.empty()) return 0;
  float sum = 0;
  for (float v : values) sum += v * v;
  return std::sqrt(sum / static_cast<float>(values.size()));
}

// The idle wave of the meter while nothing has been captured: it moves with
// the wall clock, in the steps its 32-bit arithmetic allows.
std::vector<float> idle_wave(std::size_t n) {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  float phase = 0;
  if (since.count() > 0) {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs);
    phase = 5.0f * (static_cast<float>(secs.count()) + static_cast<float>(nanos.count()) / 1e9f);
  }
  std::vector<float> bars(n);
  for (std::size_t i = 0; i < n; ++i) bars[i] = 0.5f * std::sin(0.2f * static_cast<float>(i) + phase);
  return bars;
}

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12. The caller
// makes sure the bytes exist.
void put_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Hands back a recorder even when no device opens: it then has no stream and an empty buffer, and
// the other functions still work on it. An empty clock function keeps the recorder's own.
std::unique_ptr<AudioRecorder> start_audio_recording(std::uint8_t audio_output_mode, std::function<Instant()> now) {
  auto recorder = std::make_unique<AudioRecorder>();
  if (now) recorder->now = std::move(now);
  recorder->started_at = recorder->now();
  if (audio_output_mode == core::kAudioSimulatedClock) {
    recorder->device_name = kSyntheticInputName;
    recorder->sample_rate = kSyntheticRate;
    recorder->buffer->capacity = std::size_t{kSyntheticRate} * kCaptureSeconds;
    recorder->synthetic_started_at = recorder->started_at;
    // Puts the first samples in at once, so the meter has something to measure from its first
    // call.
    pump_synthetic_input(*recorder);
    return recorder;
  }
  recorder->sample_rate = kSilentRate;
  if (audio_output_mode != core::kAudioDefaultDevices) return recorder;
  std::shared_ptr<CaptureBuffer> buffer = recorder->buffer;
  {
    // Until the device's rate is known, the cap of the fastest rate a
    // device offers here; the room is taken now, not in the callback.
    std::lock_guard lock(buffer->mutex);
    buffer->capacity = std::size_t{192000} * kCaptureSeconds;
  }
  // The callback holds its own share of the buffer, so it doesn't depend on the recorder's address
  // or lifetime.
  auto input = audio::open_input_stream([buffer](std::span<const float> mono) {
    std::lock_guard lock(buffer->mutex);
    // The cap is lowered below once the rate is known, possibly after samples have arrived. The
    // comparison keeps the unsigned subtraction from wrapping if more are held than the cap
    // allows.
    const std::size_t room = buffer->capacity > buffer->samples.size() ? buffer->capacity - buffer->samples.size() : 0;
    const std::size_t n = std::min(room, mono.size());
    buffer->samples.insert(buffer->samples.end(), mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(n));
    // The flag means that samples were dropped; a block that exactly fills the room doesn't set
    // it.
    if (n < mono.size()) buffer->full = true;
  });
  if (!input) return recorder;
  {
    std::lock_guard lock(buffer->mutex);
    // The cap turns from the provisional rate to the device's own, so it again stands for the same
    // number of seconds.
    buffer->capacity = std::size_t{input->sample_rate} * kCaptureSeconds;
    buffer->samples.reserve(buffer->capacity);
  }
  recorder->device_name = std::move(input->device_name);
  recorder->sample_rate = input->sample_rate;
  recorder->stream = std::move(input->stream);
  return recorder;
}

// Brings the computed tone up to the present; for device recordings it does nothing. It takes the
// mutex itself, so callers must not hold it. The length depends on the clock and not on how often
// it is called: two seconds in, the target is twice the rate.
void pump_synthetic_input(AudioRecorder& recorder) {
  if (!recorder.synthetic_started_at) return;
  const std::chrono::duration<double> elapsed = recorder.now() - *recorder.synthetic_started_at;
  const std::uint64_t target = as_count(elapsed.count() * kSyntheticRate);
  std::lock_guard lock(recorder.buffer->mutex);
  auto& s = recorder.buffer->samples;
  const std::uint64_t wanted = std::max<std::uint64_t>({s.size(), target, kSyntheticMinimum});
  // The end never falls below the present size, so a clock that steps back removes nothing.
  const std::uint64_t end = std::min<std::uint64_t>(wanted, std::max(recorder.buffer->capacity, s.size()));
  if (end < wanted) recorder.buffer->full = true;
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  for (std::uint64_t i = s.size(); i < end; ++i)
    s.push_back(std::sin(static_cast<float>(i) / static_cast<float>(kSyntheticRate) * 440.0f * kTwoPi) * 0.3f);
}

bool recording_full(AudioRecorder& recorder) {
  pump_synthetic_input(recorder);
  std::lock_guard lock(recorder.buffer->mutex);
  return recorder.buffer->full;
}

bool recording_has_signal(AudioRecorder& recorder) {
  pump_synthetic_input(recorder);
  std::lock_guard lock(recorder.buffer->mutex);
  const auto& s = recorder.buffer->samples;
  // Under 1000 samples there is too little to judge, so the answer is yes. A recorder without an
  // input stays empty and therefore also answers yes.
  if (s.size() <= 999) return true;
  // As many samples as the rate make one second, so only the latest second counts and earlier
  // sound doesn't hide a silence now.
  const std::size_t count = std::min<std::size_t>(recorder.sample_rate, s.size());
  return rms(std::span(s).last(count)) > 0.003f;
}

// Ten samples with a chunk of 3 and four bars give the ranges 0-2, 3-5, 6-8 and the single sample
// 9. Bars that start past the end stay 0.
std::vector<float> bar_rms_levels(std::span<const float> window, std::size_t chunk, std::size_t n) {
  std::vector<float> bars(n, 0.0f);
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t start = j * chunk;
    if (start >= window.size()) break;
    bars[j] = rms(window.subspan(start, std::min(chunk, window.size() - start)));
  }
  return bars;
}

std::vector<float> recording_level_bars(AudioRecorder& recorder, std::size_t n) {
  n = std::max<std::size_t>(n, 1);
  pump_synthetic_input(recorder);
  std::vector<float> bars;
  {
    std::lock_guard lock(recorder.buffer->mutex);
    const auto& s = recorder.buffer->samples;
    if (s.empty()) return idle_wave(n);
    // Half a second of the newest samples, 22050 at a rate of 44100. With 100 bars each covers 220
    // of them; with fewer samples than bars, each sample gets its own bar and the rest stay 0.
    const std::size_t size = std::min<std::size_t>(recorder.sample_rate / 2, s.size());
    const std::span<const float> window = std::span(s).last(size);
    std::size_t chunk = window.size() >= n ? window.size() / n : 0;
    if (chunk == 0) chunk = 1;
    bars = bar_rms_levels(window, chunk, n);
  }
  float peak = 0;
  for (float b : bars)
    if (!std::isnan(b)) peak = std::max(peak, b);
  // The loudest bar is brought to 0.8 and the others keep their proportion: with a peak of 0.2, a
  // bar of 0.1 becomes 0.4. Below the threshold nothing is scaled, or near silence would fill the
  // meter.
  if (peak > 0.001f)
    for (float& b : bars) b = std::min(b * 0.8f / peak, 1.0f);
  return bars;
}

std::vector<float> resample_audio(std::span<const float> samples, std::uint32_t from, std::uint32_t to) {
  if (samples.empty() || from == 0 || to == 0 || from == to) return {samples.begin(), samples.end()};
  const double ratio = static_cast<double>(to) / from;
  const std::uint64_t length = as_count(static_cast<double>(samples.size()) * ratio);
  const std::size_t n = samples.size();
  std::vector<float> out;
  out.reserve(length);
  // Going down, each output is the mean of the inputs it covers: from 48000 to 16000 the step is
  // 3, and output 1 averages inputs 3 to 5.
  if (to < from) {
    const double step = static_cast<double>(from) / to;
    for (std::uint64_t i = 0; i < length; ++i) {
      std::size_t lo = as_count(static_cast<double>(i) * step);
      std::size_t hi = as_count(static_cast<double>(i + 1) * step);
      // Rounding can give an empty range or one past the end; these two lines, in this order,
      // leave at least one existing sample.
      hi = std::min(std::max(lo + 1, hi), n);
      lo = std::min(lo, n - 1);
      float sum = 0;
      for (std::size_t k = lo; k < hi; ++k) sum += samples[k];
      out.push_back(hi > lo ? sum / static_cast<float>(hi - lo) : 0.0f);
    }
    return out;
  }
  for (std::uint64_t i = 0; i < length; ++i) {
    // Going up, outputs are mixed from two neighbours: from 16000 to 48000, output 4 lies at 1.33
    // and takes two thirds of input 1 and one third of input 2. At the end the last sample is
    // held.
    const double pos = static_cast<double>(i) / ratio;
    const std::size_t i0 = as_count(std::floor(pos));
    const std::size_t i1 = std::min(i0 + 1, n - 1);
    const float s0 = i0 < n ? samples[i0] : 0.0f;
    const float s1 = i1 < n ? samples[i1] : 0.0f;
    const float t = static_cast<float>(pos - static_cast<double>(i0));
    out.push_back(s1 * t + (1 - t) * s0);
  }
  return out;
}

// Mono, two bytes a sample, after a 44-byte header. The sizes are 32-bit, so the caller must check
// the length first.
std::vector<std::uint8_t> encode_wav16(std::span<const float> samples, std::uint32_t rate) {
  const std::uint32_t data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(data_size));
  std::memcpy(out.data(), "RIFF", 4);
  put_u32(out, 4, 36 + data_size);
  std::memcpy(out.data() + 8, "WAVEfmt ", 8);
  put_u32(out, 16, 16);
  put_u16(out, 20, 1);
  put_u16(out, 22, 1);
  put_u32(out, 24, rate);
  put_u32(out, 28, rate * 2);
  put_u16(out, 32, 2);
  put_u16(out, 34, 16);
  std::memcpy(out.data() + 36, "data", 4);
  put_u32(out, 40, data_size);
  std::size_t at = 44;
  for (float s : samples) {
    // NaN is silence.
    const float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // The cast drops the fraction: 0.5 gives 16383.5 and is stored as 16383. Full scale is 32767
    // on both sides, so -1 becomes -32767.
    const auto v = static_cast<std::int16_t>(std::clamp(c * 32767.0f, -32768.0f, 32767.0f));
    put_u16(out, at, static_cast<std::uint16_t>(v));
    at += 2;
  }
  return out;
}

Result<std::vector<std::uint8_t>, std::string> finish_audio_recording(std::unique_ptr<AudioRecorder> recorder) {
  pump_synthetic_input(*recorder);
  if (recorder->stream) {
    // The stream goes before the samples are copied, so the copy is taken after capture has been
    // stopped.
    recorder->stream->pause();
    recorder->stream.reset();
  }
  std::vector<float> captured;
  {
    std::lock_guard lock(recorder->buffer->mutex);
    captured = recorder->buffer->samples;
  }
  const std::vector<float> converted = resample_audio(captured, recorder->sample_rate, kNoteSampleRate);
  // A WAV file counts its data in 32 bits.
  if (converted.size() > (std::numeric_limits<std::uint32_t>::max() - 36) / 2)
    return fail("The recording is too long to be stored.");
  // The longest length let through is 2147483629 samples, whose data plus 36 is 4294967294 and
  // still fits the size field.
  return encode_wav16(converted, kNoteSampleRate);
}

}  // namespace tolvarine::platform::audio_notes
