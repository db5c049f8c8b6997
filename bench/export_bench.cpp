// The exports of the two twenty-page piano pieces engraved here (MuseScore 3
// and LilyPond, score_reader/tests/data/long/), read once up front: the export
// score, the MusicXML document and the MIDI file, each from the reading's
// pages as the export dialog would ask for them, with the most memory one
// export holds at once (bytes asked for and not yet given back).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

#include "support/counting_allocator.hpp"
#include "support/long_pieces.hpp"

namespace {

using namespace tolvarine::score_reader;

QualitySettings settings() {
  QualitySettings s = default_quality_settings();
  s.shortfall_policy = ShortfallPolicy::FlagAndAnnotate;
  return s;
}

// What one export does, selected by `what`: 0 the export score alone, 1 the
// export score and the MusicXML document, 2 the export score and the MIDI file.
std::size_t export_once(const std::vector<PageNotation>& pages, int what) {
  const ExportScore score = build_export_score(pages, false, ManualEdits{}, false, false);
  if (what == 1) {
    const auto text = musicxml::export_musicxml(score, settings());
    return text ? text->size() : 0;
  }
  if (what == 2) {
    const auto file = write_midi_file(score, settings());
    return file ? file->bytes.size() : 0;
  }
  return score.verdicts.size();
}

void export_piece(benchmark::State& state, const char* file, int what) {
  const std::vector<PageNotation> pages = bench_support::read_long_pages(file);
  if (pages.empty()) {
    state.SkipWithError("fixture does not open");
    return;
  }
  std::int64_t peak = 0;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::int64_t before = reset_counted_peak();
    size = export_once(pages, what);
    peak = std::max(peak, counted_peak() - before);
  }
  if (size == 0) state.SkipWithError("the export failed");
  state.counters[what == 0 ? "bars" : "bytes"] = static_cast<double>(size);
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(export_piece, musescore_export_score, "ms_long.pdf", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_piece, musescore_musicxml, "ms_long.pdf", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_piece, musescore_midi, "ms_long.pdf", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_piece, lilypond_export_score, "ly_long.pdf", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_piece, lilypond_musicxml, "ly_long.pdf", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_piece, lilypond_midi, "ly_long.pdf", 2)->Unit(benchmark::kMillisecond);

}  // namespace
