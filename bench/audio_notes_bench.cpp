// The work an audio note does once, before its stream starts or after it
// stops: a 30-second capture at 48000 Hz converted and encoded as the 16 kHz
// WAV a note stores, and a stored note decoded and converted to a 48000 Hz
// device's rate for the player.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tolvarine/platform/audio_notes/decoding.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace notes = tolvarine::platform::audio_notes;

namespace {

constexpr std::size_t kCaptureSamples = 30 * 48000;

std::vector<float> capture() {
  std::vector<float> out(kCaptureSamples);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.3f * std::sin(static_cast<float>(i) * 0.0576f);
  return out;
}

void BM_FinishThirtySecondRecording(benchmark::State& state) {
  const std::vector<float> samples = capture();
  for (auto _ : state) {
    auto wav = notes::encode_wav16(notes::resample_audio(samples, 48000, 16000), 16000);
    benchmark::DoNotOptimize(wav.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCaptureSamples));
}
BENCHMARK(BM_FinishThirtySecondRecording)->Unit(benchmark::kMillisecond);

void BM_PrepareThirtySecondNoteForPlaying(benchmark::State& state) {
  const auto wav = notes::encode_wav16(notes::resample_audio(capture(), 48000, 16000), 16000);
  for (auto _ : state) {
    auto decoded = notes::decode_audio_note(wav);
    auto samples = notes::resample_audio(decoded->samples, decoded->sample_rate, 48000);
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(wav.size()));
}
BENCHMARK(BM_PrepareThirtySecondNoteForPlaying)->Unit(benchmark::kMillisecond);

}  // namespace
