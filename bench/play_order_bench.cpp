// The bars and the play order of a long reading, as the frame loop, score
// following and audition ask for them: a made-up piano score of 100 pages,
// five systems of two staves and four bars each, every system a repeat with
// first and second endings over its last two bars, and a D.C. al Fine at the
// end. Per call: the bar list, the play order, the bar table with a bar
// range along the play order, and the timeline from the first bar.

#include <benchmark/benchmark.h>

#include <vector>

#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/play_order/anchors.hpp"
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<PageNotation> long_reading() {
  std::vector<PageNotation> pages(100);
  for (PageNotation& page : pages) {
    page.slur_engraver = Engraver::MuseScore;
    for (std::uint64_t system = 0; system < 5; ++system) {
      const float top = 0.1f + 0.18f * static_cast<float>(system);
      for (std::uint64_t hand = 0; hand < 2; ++hand) {
        const std::uint64_t staff = page.staves.size();
        page.staves.push_back({top + 0.08f * static_cast<float>(hand),
                               top + 0.08f * static_cast<float>(hand) + 0.04f,
                               0.1f,
                               0.9f,
                               system,
                               {}});
        for (int b = 0; b < 4; ++b) {
          Measure m;
          m.staff = staff;
          m.clef = hand == 0 ? Clef::G : Clef::F;
          m.x0 = 0.1f + 0.2f * static_cast<float>(b);
          m.x1 = m.x0 + 0.2f;
          MeasureMusic music;
          music.length = {1, 1};
          for (std::uint32_t q = 0; q < 4; ++q)
            music.notes.push_back({static_cast<std::uint8_t>(48 + 12 * (1 - hand) + q), {q, 4}, {1, 4}, 0});
          m.music = music;
          page.measures.push_back(m);
        }
      }
      page.form.repeats.push_back({2 * system, 0.1f, true, false});
      page.form.repeats.push_back({2 * system, 0.7f, false, true});
      page.form.voltas.push_back({2 * system, 0.5f, 0.7f, {1}, true});
      page.form.voltas.push_back({2 * system, 0.7f, 0.9f, {2}, false});
    }
  }
  pages.front().form.jumps.push_back({0, 0.35f, 0.49f, {JumpKind::Sign::Fine, JumpEnd::End}});
  pages.back().form.jumps.push_back({8, 0.75f, 0.89f, {JumpKind::Sign::DaCapo, JumpEnd::Fine}});
  return pages;
}

const std::vector<PageNotation>& reading() {
  static const std::vector<PageNotation> pages = long_reading();
  return pages;
}

void BM_CollectBars(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(collect_bars(reading()));
}
BENCHMARK(BM_CollectBars)->Unit(benchmark::kMillisecond);

void BM_ReadingPlayOrder(benchmark::State& state) {
  const std::vector<ReadingBar> bars = collect_bars(reading());
  std::size_t played = 0;
  for (auto _ : state) {
    const auto order = reading_play_order(reading(), bars);
    played = order.size();
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["bars"] = static_cast<double>(bars.size());
  state.counters["played"] = static_cast<double>(played);
}
BENCHMARK(BM_ReadingPlayOrder)->Unit(benchmark::kMillisecond);

void BM_BarRangesInPlayOrder(benchmark::State& state) {
  const BarTable table = number_bars(reading());
  for (auto _ : state) benchmark::DoNotOptimize(bar_ranges_in_play_order(table, reading(), {1, table.bar_count}));
}
BENCHMARK(BM_BarRangesInPlayOrder)->Unit(benchmark::kMillisecond);

void BM_AcousticTimeline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(acoustic_timeline(reading(), 0));
}
BENCHMARK(BM_AcousticTimeline)->Unit(benchmark::kMillisecond);

}  // namespace
