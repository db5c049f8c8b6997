// The preparation of a reading for export and the verdict on every measure,
// over the twenty-page piano pieces engraved here by MuseScore 3 and
// LilyPond (score_reader/tests/data/long/): the time per page of
// `prepare_pages` (which copies the pages only when something changes) and
// of `judge_measure` over every measure.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<PageNotation> reading_of(const char* file) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/long/" + file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto score = open_pdf_document(bytes);
  if (!score) return {};
  return read_notation(*score).pages;
}

void prepare(benchmark::State& state, const char* file) {
  const std::vector<PageNotation> pages = reading_of(file);
  if (pages.empty()) {
    state.SkipWithError("fixture does not read");
    return;
  }
  for (auto _ : state) {
    PreparedPages prepared = prepare_pages(pages);
    benchmark::DoNotOptimize(prepared);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages.size()));
}

// `refused_every`: every so many measures is made an unread empty bar first,
// so that its verdict searches its line and staff for a length and context.
void judge(benchmark::State& state, const char* file, std::size_t refused_every) {
  std::vector<PageNotation> pages = reading_of(file);
  std::size_t k = 0;
  for (PageNotation& page : pages)
    for (Measure& m : page.measures)
      if (refused_every && ++k % refused_every == 0) m.music = tl::unexpected(Culprit::Empty);
  if (pages.empty()) {
    state.SkipWithError("fixture does not read");
    return;
  }
  std::int64_t measures = 0;
  for (const PageNotation& page : pages) measures += static_cast<std::int64_t>(page.measures.size());
  const ManualEdits edits;
  for (auto _ : state) {
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const Measure& m : pages[p].measures)
        benchmark::DoNotOptimize(judge_measure(pages, p, m, false, edits, false));
  }
  state.SetItemsProcessed(state.iterations() * measures);
}

BENCHMARK_CAPTURE(prepare, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(prepare, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(judge, musescore_20_pages, "ms_long.pdf", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(judge, lilypond_20_pages, "ly_long.pdf", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(judge, musescore_every_fifth_refused, "ms_long.pdf", 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(judge, lilypond_every_fifth_refused, "ly_long.pdf", 5)->Unit(benchmark::kMillisecond);

}  // namespace
