// The metric ruler's click track and rhythm editor at their busiest: one
// device buffer of 512 frames in stereo filled from a dense written rhythm
// (sixteenths on the top rail against the beat, 240 BPM, clicks overlapping),
// and the palette test the rhythm editor runs every frame on a part-written
// bar.

#include <benchmark/benchmark.h>

#include <vector>

#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/click_track/ruler_player.hpp"
#include "tolvarine/core/rhythm/rhythm_writing.hpp"

namespace {

using namespace tolvarine::core;

MetricRulerConfig four_beats() {
  MetricRulerConfig c;
  c.num_beats = 4;
  return c;
}

void BM_ClickBuffer(benchmark::State& state) {
  const CustomRhythm rhythm{std::vector<RhythmNote>(16, RhythmNote{NoteValue::Sixteenth, false, Tuplet::None, false}),
                            std::nullopt};
  RulerPlayerShared shared;
  shared.state = new_ruler_player_state(custom_rhythm_click_pattern(four_beats(), rhythm, 240), 240, 48000);
  std::vector<float> buffer(2 * 512);
  for (auto _ : state) {
    ruler_player_output(shared, buffer, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_ClickBuffer);

void BM_PlaceableNotes(benchmark::State& state) {
  const std::vector<RhythmNote> notes{{NoteValue::Quarter, true, Tuplet::None, false},
                                      {NoteValue::Sixteenth, false, Tuplet::Triplet, false}};
  (void)fill_table(false);  // built once, before the frames
  for (auto _ : state) {
    auto rows = placeable_notes(four_beats(), notes, false);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PlaceableNotes);

}  // namespace
