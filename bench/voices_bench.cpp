// The exhaustive voice search within its step budget (200,000 steps for
// each number of voices): on the bar of the engraved fixtures that costs it
// the most steps, read the way the voice tests read them, and on a bar of
// twelve free items. The counters give the steps of one search.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "voices/engraved_staff.hpp"
#include "voices/search.hpp"
#include "voices/voice_items.hpp"

namespace {

namespace sr = tolvarine::score_reader;

struct WorstBar {
  sr::testing::EngravedStaff staff;
  std::size_t bar = 0;
  sr::Frac expected;
  std::uint32_t steps = 0;
};

// Every bar of the fixtures, searched once; the one taking the most steps.
const WorstBar& worst_fixture_bar() {
  static const std::vector<sr::testing::EngravedVoicePage> pages = [] {
    std::vector<sr::testing::EngravedVoicePage> all;
    for (const char* f : {"ly_voices.pdf", "ly_ties.pdf", "ly_cross.pdf", "ms_cross.pdf"})
      for (auto& p : sr::testing::read_engraved(f)) all.push_back(std::move(p));
    return all;
  }();
  // 2/4 on the grand staves, 4/4 elsewhere.
  auto expected_of = [](const sr::testing::EngravedVoicePage& page) {
    return page.staves.size() == 2 ? sr::Frac{1, 2} : sr::Frac{1, 1};
  };
  static const WorstBar worst = [&] {
    std::size_t page = 0, staff = 0, bar = 0;
    std::uint32_t most = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (std::size_t s = 0; s < pages[p].staves.size(); ++s) {
        const sr::testing::EngravedStaff items = sr::testing::read_staff_items(pages[p], s);
        for (std::size_t b = 0; b < items.bars.size(); ++b) {
          std::uint32_t steps = 0;
          (void)sr::search_voice_candidates(items.bars[b], expected_of(pages[p]), items.hw(), items.pitches, &steps);
          if (steps > most) page = p, staff = s, bar = b, most = steps;
        }
      }
    return WorstBar{sr::testing::read_staff_items(pages[page], staff), bar, expected_of(pages[page]), most};
  }();
  return worst;
}

void search_worst_fixture_bar(benchmark::State& state) {
  const WorstBar& w = worst_fixture_bar();
  std::uint32_t steps = 0;
  for (auto _ : state) {
    auto found = sr::search_voice_candidates(w.staff.bars[w.bar], w.expected, w.staff.hw(), w.staff.pitches, &steps);
    benchmark::DoNotOptimize(found);
  }
  state.counters["steps"] = steps;
  state.counters["items"] = static_cast<double>(w.staff.bars[w.bar].size());
}
BENCHMARK(search_worst_fixture_bar)->Unit(benchmark::kMicrosecond);

// Twelve free items in 4/4: eight stemless notes and four rests, two
// voices' worth of quarters and eighths whose x order leaves many ways open.
void search_twelve_free_items(benchmark::State& state) {
  sr::testing::Bar bar;
  const float hw = 5;
  for (int i = 0; i < 4; ++i) {
    const float x = float(30 * i);
    if (i % 2 == 0) bar.note(x, {1, 4}, std::nullopt, 72 + i).rest(x + 1, {1, 8});
    else bar.rest(x, {1, 4}).note(x + 1, {1, 8}, std::nullopt, 60 + i);
    bar.note(x + 15, {1, 8}, std::nullopt, 64 + i);
  }
  const sr::VoiceItems items = bar.items();
  std::uint32_t steps = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    auto candidates = sr::search_voice_candidates(items, {1, 1}, hw, bar.pitches, &steps);
    found = candidates.size();
    benchmark::DoNotOptimize(candidates);
  }
  state.counters["steps"] = steps;
  state.counters["candidates"] = static_cast<double>(found);
}
BENCHMARK(search_twelve_free_items)->Unit(benchmark::kMicrosecond);

// Stemless eighths `spacing` points apart (hw 5) that never fill the bar:
// the search walks its whole tree, or stops at the step limit and gives
// nothing. Twelve of them 1.5 hw apart against 4/4 walk the tree of two and
// three voices; thirty of them 2 hw apart against 4/1 are the dearest bar the
// cap admits (the search over three voices runs out of steps), so the time is
// the ceiling of one search.
void search_unfilled_eighths(benchmark::State& state, int count, float spacing, sr::Frac length) {
  sr::testing::Bar bar;
  for (int i = 0; i < count; ++i) bar.note(spacing * float(i), {1, 8}, std::nullopt, 60 + i % 12);
  const sr::VoiceItems items = bar.items();
  std::uint32_t steps = 0;
  for (auto _ : state) {
    auto candidates = sr::search_voice_candidates(items, length, 5, bar.pitches, &steps);
    benchmark::DoNotOptimize(candidates);
  }
  state.counters["steps"] = steps;
}
BENCHMARK_CAPTURE(search_unfilled_eighths, twelve_free_items, 12, 7.5f, sr::Frac{1, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(search_unfilled_eighths, at_step_limit, 30, 10.0f, sr::Frac{4, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
