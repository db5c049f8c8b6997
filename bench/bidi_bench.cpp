// Display order of label texts, run for every visible label in every frame:
// a Latin title (handed back without a copy), a mixed Hebrew title and an
// Arabic comment line (shaped and reordered), and the editable layout of a
// search field over Arabic text.
#include <benchmark/benchmark.h>

#include <string>

#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"

using namespace tolvarine::client::ui;

namespace {

const std::string kLatin = "Symphony No. 5 in C minor, Op. 67 - Allegro con brio";
const std::string kHebrew =
    "\u05E1\u05D9\u05DE\u05E4\u05D5\u05E0\u05D9\u05D4 5 - Beethoven \u05D0\u05DC\u05D2\u05E8\u05D5";
const std::string kArabic =
    "\u0627\u0644\u0633\u0645\u0641\u0648\u0646\u064A\u0629 \u0627\u0644\u062E\u0627\u0645\u0633\u0629 "
    "\u0644\u0628\u064A\u062A\u0647\u0648\u0641\u0646 (\u0627\u0644\u062D\u0631\u0643\u0629 1)";

void BM_DisplayText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto shown = bidi_display_text(text);
    benchmark::DoNotOptimize(shown);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_DisplayText, latin, kLatin);
BENCHMARK_CAPTURE(BM_DisplayText, hebrew_mixed, kHebrew);
BENCHMARK_CAPTURE(BM_DisplayText, arabic, kArabic);

void BM_EditableLayout(benchmark::State& state) {
  const Advance advance = [](char32_t) { return 7.0F; };
  for (auto _ : state) {
    auto block = layout_bidi_editable_text(advance, kArabic, 0);
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_EditableLayout);

}  // namespace
