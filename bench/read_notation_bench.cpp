// read_notation of two twenty-page piano pieces engraved here, one by
// MuseScore 3 and one by LilyPond (score_reader/tests/data/long/): the time
// per page, and the most memory one reading holds at once, counted by the
// allocator below (bytes asked for and not yet given back).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/scene/notation.hpp"

#include "support/counting_allocator.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/long/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void read_document(benchmark::State& state, const char* file) {
  const auto bytes = fixture(file);
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  const std::size_t pages = score->page_ids.size();
  std::int64_t peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    const std::int64_t before = reset_counted_peak();
    const auto start = std::chrono::steady_clock::now();
    NotationReading reading = read_notation(*score);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, counted_peak() - before);
    if (!reading.complete()) {
      state.SkipWithError("a page could not be read");
      return;
    }
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pages));
  state.counters["ms_per_page"] = 1e3 * seconds /
                                  (static_cast<double>(state.iterations()) * static_cast<double>(pages));
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(read_document, musescore_20_pages, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_document, lilypond_20_pages, "ly_long.pdf")->Unit(benchmark::kMillisecond);

}  // namespace
