// The click track's audio callback: one 512-frame stereo buffer at a time,
// 4/4 at 240 bpm with the accent and a pulse-trainer pattern, so that clicks
// start and overlap within the buffers measured. A device at 48000 Hz asks
// for one such buffer every 10.7 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "tolvarine/core/click_track/ruler_player.hpp"
#include "tolvarine/core/metronome/pattern.hpp"

namespace {

using namespace tolvarine::core;

void BM_ClickTrackBuffer(benchmark::State& st) {
  MetronomeConfig config;
  config.bpm = 240;
  config.pulse.sparse_anchor = {SparseAnchorMode::Kind::OffbeatsOnly, 0};
  RulerPlayerShared shared;
  shared.state = new_ruler_player_state(build_click_pattern(config), config.bpm, 48000);
  std::vector<float> buffer(2 * 512);
  for (auto _ : st) {
    ruler_player_output(shared, buffer, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
  st.SetItemsProcessed(st.iterations() * 512);
}
BENCHMARK(BM_ClickTrackBuffer);

// A simulated track caught up over one second of frames, as the tick does.
void BM_ClickTrackCatchUpSecond(benchmark::State& st) {
  MetronomeConfig config;
  RulerPlayerState state = new_ruler_player_state(build_click_pattern(config), config.bpm, 48000);
  for (auto _ : st) {
    for (int i = 0; i < 48000; ++i) benchmark::DoNotOptimize(ruler_player_next_sample(state));
  }
  st.SetItemsProcessed(st.iterations() * 48000);
}
BENCHMARK(BM_ClickTrackCatchUpSecond);

}  // namespace
