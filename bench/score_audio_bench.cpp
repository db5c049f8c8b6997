// Rendering a 64-bar passage in each voice: the whole clip at once, and in
// the player's chunks (the first half second, then eight seconds at a time).
// Two voices in 4/4 at 120 bpm: eighth notes above, quarter-note pairs below,
// 128 seconds of music.

#include <benchmark/benchmark.h>

#include <vector>

#include "tolvarine/core/playback/score_audio.hpp"

namespace {

using tolvarine::core::PlaybackInstrument;
using tolvarine::core::ScoreNote;

// Window starts and lengths below count samples at this rate: half a second is 24,000 and eight
// seconds 384,000.
constexpr std::uint32_t kRate = 48000;

// Builds 64 bars of 16 notes, 1,024 in all. The list is not in order of time: a bar's eight upper
// notes come before its eight lower ones, so the lower pair on the first beat follows the last
// upper eighth.
std::vector<ScoreNote> passage() {
  std::vector<ScoreNote> notes;
  const std::uint8_t scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (std::uint32_t bar = 0; bar < 64; ++bar) {
    // Onsets count eighths from the start of the piece: in bar 10, k = 3 starts at 83 and takes
    // scale[13 % 8] = 69, raised an octave to 81.
    for (std::uint32_t k = 0; k < 8; ++k)
      notes.push_back(
          {static_cast<std::uint8_t>(scale[(bar + k) % 8] + 12), bar * 8 + k, 8, 1, 8, false, k % 2 == 1, k % 2 == 0});
    for (std::uint32_t k = 0; k < 4; ++k) {
      notes.push_back({static_cast<std::uint8_t>(48 + (bar % 5)), bar * 4 + k, 4, 1, 4, false, false, false});
      notes.push_back({static_cast<std::uint8_t>(55 + (bar % 5)), bar * 4 + k, 4, 1, 4, false, false, false});
    }
  }
  return notes;
}

void BM_RenderWholePassage(benchmark::State& state) {
  const auto instrument = static_cast<PlaybackInstrument>(state.range(0));
  const std::vector<ScoreNote> notes = passage();
  for (auto _ : state) {
    auto samples = tolvarine::core::render_score_notes(notes, 120, instrument, kRate, 0);
    benchmark::DoNotOptimize(samples.data());
  }
  // Seconds of music rendered per second of work.
  state.counters["realtime_x"] = benchmark::Counter(128.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

void BM_RenderPassageInChunks(benchmark::State& state) {
  const auto instrument = static_cast<PlaybackInstrument>(state.range(0));
  const std::vector<ScoreNote> notes = passage();
  for (auto _ : state) {
    std::uint64_t start = 0, length = kRate / 2;
    for (;;) {
      auto chunk = tolvarine::core::render_score_window(notes, 120, instrument, kRate, start, length);
      benchmark::DoNotOptimize(chunk.data());
      // A chunk shorter than asked marks the end. The test must come before length grows: the
      // first chunk's 24,000 samples held against 384,000 would end the loop after one call.
      if (chunk.size() < length) break;
      start += chunk.size();
      length = 8 * kRate;
    }
  }
  state.counters["realtime_x"] = benchmark::Counter(128.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

void BM_RenderFirstHalfSecond(benchmark::State& state) {
  const auto instrument = static_cast<PlaybackInstrument>(state.range(0));
  const std::vector<ScoreNote> notes = passage();
  for (auto _ : state) {
    // The window opens at sample 2,880,000, 60 seconds in, which at two seconds a bar is the start
    // of bar 30 counted from zero.
    auto chunk = tolvarine::core::render_score_window(notes, 120, instrument, kRate, 60 * kRate, kRate / 2);
    benchmark::DoNotOptimize(chunk.data());
  }
}

// 0 classical guitar, 1 piano, 2 violin.
BENCHMARK(BM_RenderWholePassage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPassageInChunks)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFirstHalfSecond)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
