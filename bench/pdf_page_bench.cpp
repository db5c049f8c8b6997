// read_pdf_page over every page of the engraved fixtures, one benchmark per
// fixture (its engraver), and a 100-page run of the LilyPond piano page.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void read_pages(benchmark::State& state, const char* file) {
  auto bytes = fixture(file);
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  for (auto _ : state)
    for (std::size_t p = 0; p < score->page_ids.size(); ++p) benchmark::DoNotOptimize(read_pdf_page(*score, p));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(score->page_ids.size()));
}

void hundred_pages(benchmark::State& state) {
  auto bytes = fixture("ly_piano.pdf");
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  for (auto _ : state)
    for (int p = 0; p < 100; ++p) benchmark::DoNotOptimize(read_pdf_page(*score, 0));
}

}  // namespace

BENCHMARK_CAPTURE(read_pages, lilypond_piano, "ly_piano.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_violin, "ly_violin.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_guitar_tab, "ly_guitar.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_choir, "ly_choir.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, abcm2ps, "abc_tune.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musescore3, "ms_piece.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musescore3_bravura, "ms_bravura.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musixtex, "tex_piece.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK(hundred_pages)->Unit(benchmark::kMillisecond);
