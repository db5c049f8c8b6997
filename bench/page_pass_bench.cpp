// `run_page_pass` over one engraved page: a dense MuseScore 3 piano page
// (tests/data/ms_dense.pdf, four staves, 448 heads) and a LilyPond piano page
// (tests/data/ly_piano.pdf), and a LilyPond page of ten tuplet numbers tied
// to their beams and brackets (tests/data/ly_tuplets.pdf). The page is read
// once outside the measured loop; the time is per page.
#include <benchmark/benchmark.h>

#include "page/page_pass.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace {

namespace sr = tolvarine::score_reader;

void page_pass(benchmark::State& state, const char* fixture, std::size_t staves) {
  auto score = sr::open_pdf_document(sr::testing::read_fixture(fixture));
  if (!score) {
    state.SkipWithError("the fixture did not open");
    return;
  }
  const sr::PagePrimitives page = sr::read_pdf_page(*score, 0).value();
  if (sr::run_page_pass(page).staves.size() != staves) {
    state.SkipWithError("the page did not read as its staves");
    return;
  }
  for (auto _ : state) {
    sr::PagePass pass = sr::run_page_pass(page);
    benchmark::DoNotOptimize(pass);
  }
  state.counters["symbols"] = static_cast<double>(page.glyphs.size());
}

BENCHMARK_CAPTURE(page_pass, musescore_dense, "ms_dense.pdf", 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page_pass, lilypond_piano, "ly_piano.pdf", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page_pass, lilypond_tuplets, "ly_tuplets.pdf", 2)->Unit(benchmark::kMillisecond);

}  // namespace
