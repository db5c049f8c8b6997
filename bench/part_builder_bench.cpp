// The part builder's steps (preparation, rows, tables, the lenient passes)
// on the twenty-page piano pieces read once up front, and on made-up scores
// of 16 staves with 4 to 64 pages of ten bars a line, to show the time
// growing with bars × staves; and the whole lenient build (the cells written
// with the marks of the pages and the fingerings) on the piano pieces.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export_parts/builder/part_pages.hpp"
#include "export_parts/builder/passes.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

#include "support/long_pieces.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<PageNotation> read_long(const std::string& name) { return bench_support::read_long_pages(name); }

std::size_t build_lenient(const std::vector<PageNotation>& given) {
  const PreparedPages prepared = prepare_pages(given);
  const std::vector<PageNotation>& pages = prepared.pages_or(given);
  const PartRows rows = build_part_rows(pages, std::nullopt);
  static const KeepMeasure keep = [](const MeasureKey&) { return true; };
  const PartTables tables = build_part_tables(rows.rows, &keep);
  static const std::set<std::pair<std::size_t, std::size_t>> no_starts;
  const auto out = run_build_passes({pages, rows.rows, tables, no_starts, true}, tables.withheld, rows.problems);
  return out ? out->columns.size() : 0;
}

void piano_pieces(benchmark::State& state, const char* file) {
  const std::vector<PageNotation> pages = read_long(file);
  if (pages.empty()) {
    state.SkipWithError("fixture does not open");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(build_lenient(pages));
  state.counters["bars"] = static_cast<double>(build_lenient(pages));
}

void whole_build(benchmark::State& state, const char* file) {
  const std::vector<PageNotation> pages = read_long(file);
  if (pages.empty()) {
    state.SkipWithError("fixture does not open");
    return;
  }
  const PartMarkLists marks = collect_part_marks(pages);
  const KeepMeasure keep = [](const MeasureKey&) { return true; };
  std::size_t bars = 0;
  for (auto _ : state) {
    const auto built = build_score_parts(pages, true, keep, marks);
    bars = built ? built->parts.front().measures.size() : 0;
    benchmark::DoNotOptimize(bars);
  }
  state.counters["bars"] = static_cast<double>(bars);
}

void made_up_score(benchmark::State& state) {
  std::vector<PageNotation> pages(static_cast<std::size_t>(state.range(0)));
  for (PageNotation& page : pages)
    for (int line = 0; line < 2; ++line) testing::add_line(page, 16, std::vector<Frac>(10, Frac{3, 4}));
  for (auto _ : state) benchmark::DoNotOptimize(build_lenient(pages));
  state.counters["cells"] = static_cast<double>(pages.size() * 2 * 10 * 16);
}

}  // namespace

BENCHMARK_CAPTURE(piano_pieces, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(piano_pieces, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(whole_build, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(whole_build, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK(made_up_score)->RangeMultiplier(4)->Range(4, 64)->Unit(benchmark::kMillisecond);
