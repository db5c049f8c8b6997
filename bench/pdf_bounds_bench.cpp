// One page of each small crafted file that would multiply the page reader's
// work (nested composite glyphs, forms drawing forms, one text operator with
// millions of glyphs, content of one kind repeated past every budget), read
// from a fresh document: processor time per page, the file's size, and the
// memory the read added at its peak. Goal: under 1 s and 200 MB each.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// Starts the peak resident size again from the present one, with the memory
// that earlier reads freed given back first, so that this read's own growth
// shows.
void reset_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void read_crafted(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  long added_kb = 0;
  for (auto _ : state) {
    reset_peak();
    const long before = status_kb("VmRSS");
    auto score = sr::open_pdf_document(bytes);
    if (!score) {
      state.SkipWithError("crafted file does not open");
      return;
    }
    benchmark::DoNotOptimize(sr::read_pdf_page(*score, 0).value());
    added_kb = std::max(added_kb, status_kb("VmHWM") - before);
  }
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["peak_added_mb"] = static_cast<double>(added_kb) / 1024;
}

std::vector<std::uint8_t> repeated(const char* unit, std::size_t thousands, const std::string& producer = "") {
  return crafted::repeated_content_pdf(unit, thousands * 1000, producer);
}

struct Case {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
};

const Case kCases[] = {
    {"composite_glyph_8_levels_of_6", [] { return crafted::composite_glyph_pdf(8, 6); }},
    {"composite_glyph_8_levels_of_10", [] { return crafted::composite_glyph_pdf(8, 10); }},
    {"music_glyphs_500_of_20000_points", [] { return crafted::many_large_glyphs_pdf(500, 19'999); }},
    {"music_glyphs_4_million_shown", [] { return crafted::composite_glyph_pdf(1, 1, 4'000'000); }},
    {"content_of_1_gigabyte", [] { return crafted::content_bomb_pdf(1024); }},
    {"forms_7_levels_of_10", [] { return crafted::nested_forms_pdf(7, 10); }},
    {"text_1_million_glyphs", [] { return crafted::long_text_pdf(1'000'000); }},
    {"text_60_million_glyphs", [] { return crafted::long_text_pdf(60'000'000); }},
    {"horizontal_lines", [] { return repeated("0 0 m 100 0 l S\n", 1400); }},
    {"slanted_lines_in_saved_states", [] { return repeated("q 1 0 0 1 5 5 cm 0 0 m 3 4 l S Q\n", 600); }},
    {"curved_fills", [] { return repeated("0 0 m 0 5 5 5 5 0 c f\n", 1400); }},
    {"round_fills", [] { return repeated("10 10 m 10 14 16 14 16 10 c 16 6 10 6 10 10 c f\n", 1400); }},
    {"rectangles", [] { return repeated("10 10 5 5 re f\n", 1400); }},
    {"text_without_its_font", [] { return repeated("BT /F1 1 Tf 0 0 Td (abc def) Tj ET\n", 1000); }},
    // Marked content opened 200,000 deep, a line drawn inside it.
    {"nested_marked_content", [] { return repeated("/A BMC 0 0 m 100 0 l S\n", 200); }},
    // Rest blocks and the staff lines under them heaped on one spot.
    {"heaped_rest_blocks",
     [] { return repeated("0 100 m 300 100 l 0 106 m 300 106 l 0 112 m 300 112 l S 150 112 7 3 re f\n", 40); }},
    // LilyPond's bracket hooks: a line and its hook heaped on one spot.
    {"heaped_bracket_hooks",
     [] { return repeated("100 100 m 100 104 l S 100 100 m 103.5 100 l S\n", 700, "GNU LilyPond 2.24.1"); }},
};

const bool kRegistered = [] {
  for (const Case& c : kCases)
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { read_crafted(state, c.make()); })
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  return true;
}();

}  // namespace
