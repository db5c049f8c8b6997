// One page of each small crafted file that would multiply the page reader's
// work (nested composite glyphs, forms drawing forms, one text operator with
// millions of glyphs), read from a fresh document: processor time per page,
// the file's size, and the memory the read added at its peak.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "crafted_pdfs.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace {

namespace sr = tolvarine::score_reader;
namespace crafted = tolvarine::score_reader::testing;

// A field of /proc/self/status in kB (VmRSS, VmHWM); 0 when unknown.
long status_kb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

// Starts the peak resident size again from the present one.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void read_crafted(benchmark::State& state, std::vector<std::uint8_t> (*make)(int, int), int a, int b) {
  const std::vector<std::uint8_t> bytes = make(a, b);
  long added_kb = 0;
  for (auto _ : state) {
    reset_peak();
    const long before = status_kb("VmRSS");
    auto score = sr::open_pdf_document(bytes);
    if (!score) {
      state.SkipWithError("crafted file does not open");
      return;
    }
    benchmark::DoNotOptimize(sr::read_pdf_page(*score, 0));
    added_kb = std::max(added_kb, status_kb("VmHWM") - before);
  }
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["peak_added_mb"] = static_cast<double>(added_kb) / 1024;
}

std::vector<std::uint8_t> long_text(int millions, int) {
  return crafted::long_text_pdf(static_cast<std::size_t>(millions) * 1'000'000);
}

std::vector<std::uint8_t> nested_forms(int depth, int fanout) { return crafted::nested_forms_pdf(depth, fanout); }

}  // namespace

BENCHMARK_CAPTURE(read_crafted, composite_glyph_8_levels_of_6, crafted::composite_glyph_pdf, 8, 6)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(read_crafted, composite_glyph_8_levels_of_10, crafted::composite_glyph_pdf, 8, 10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(read_crafted, forms_7_levels_of_10, nested_forms, 7, 10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(read_crafted, text_1_million_glyphs, long_text, 1, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(read_crafted, text_60_million_glyphs, long_text, 60, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
