// The bar content of every read bar of the twenty-page piano pieces, read
// once up front: the voices, tied pieces, rests and tuplet brackets the
// MusicXML writer prints, and the quantised candidates of the same bars.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/musicxml/bar_content.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

#include "support/long_pieces.hpp"

namespace {

using namespace tolvarine::score_reader;

// Keeps a copy of the music only for measures that hold some, so the list can be shorter than the
// piece's measure count. An empty list is how a failed reading reaches the callers.
std::vector<MeasureMusic> read_bars(const std::string& name) {
  std::vector<MeasureMusic> bars;
  for (const PageNotation& page : bench_support::read_long_pages(name))
    for (const Measure& m : page.measures)
      if (m.music) bars.push_back(*m.music);
  return bars;
}

void build_every_bar(benchmark::State& state, const char* file) {
  const std::vector<MeasureMusic> bars = read_bars(file);
  // Checked before the timing loop, since an empty list would otherwise report the time of a loop
  // that does nothing.
  if (bars.empty()) {
    state.SkipWithError("fixture does not open");
    return;
  }
  std::size_t built = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter is one pass's count: 300 bars built over 10 iterations
    // give 300, not 3000.
    built = 0;
    for (const MeasureMusic& m : bars) {
      // A bar that yields no content is still timed; it shows only as `built` falling below
      // `bars`.
      const auto content = musicxml::build_bar_content(m, {}, false, {});
      built += content ? 1 : 0;
      benchmark::DoNotOptimize(content);
    }
  }
  state.counters["bars"] = static_cast<double>(bars.size());
  state.counters["built"] = static_cast<double>(built);
}

void quantise_every_bar(benchmark::State& state, const char* file) {
  const std::vector<MeasureMusic> bars = read_bars(file);
  if (bars.empty()) {
    state.SkipWithError("fixture does not open");
    return;
  }
  // One iteration is a pass over all the bars, so the reported time is per piece; divide by `bars`
  // for one bar.
  for (auto _ : state)
    for (const MeasureMusic& m : bars) benchmark::DoNotOptimize(musicxml::quantised_bar_candidate(m));
  state.counters["bars"] = static_cast<double>(bars.size());
}

}  // namespace

BENCHMARK_CAPTURE(build_every_bar, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_every_bar, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quantise_every_bar, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quantise_every_bar, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);
