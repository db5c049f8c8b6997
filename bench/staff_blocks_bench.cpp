// The staff reader's building blocks over a dense MuseScore 3 piano page
// (tests/data/ms_dense.pdf: two systems of two staves, 448 heads): the bar
// lines of every staff and their join across the gaps, then per staff its
// clefs, time signatures, ornament accidentals, key signatures and the stem
// of every notehead. The page is read and turned into staff inputs once,
// outside the measured loop, the way the staff tests do.
#include <benchmark/benchmark.h>

#include "staff/bar_lines.hpp"
#include "staff/clefs.hpp"
#include "staff/engraved_page.hpp"
#include "staff/key_signatures.hpp"
#include "staff/stems.hpp"
#include "staff/time_signatures.hpp"

namespace {

namespace sr = tolvarine::score_reader;

void staff_blocks(benchmark::State& state) {
  const sr::testing::EngravedPage e = sr::testing::engraved_page("ms_dense.pdf");
  std::size_t heads = 0;
  for (const auto& list : e.symbols)
    for (const auto& s : list) heads += sr::is_notehead(s.symbol);
  if (e.staves.size() != 4 || heads < 400) {
    state.SkipWithError("the dense page did not read as four staves of 400 heads");
    return;
  }
  for (auto _ : state) {
    std::vector<std::vector<float>> bars;
    for (std::size_t s = 0; s < e.staves.size(); ++s)
      bars.push_back(sr::find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, sr::BarLineHint::NoExactSpan));
    benchmark::DoNotOptimize(sr::join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, bars));
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      const auto& symbols = e.symbols[s];
      const float space = e.staves[s].space;
      std::vector<std::uint8_t> claimed(symbols.size(), 0);
      const sr::ClefReading clefs = sr::read_clefs(symbols, e.staves[s], claimed);
      benchmark::DoNotOptimize(sr::read_time_signatures(symbols, e.staves[s], clefs.typical_head_height, claimed));
      const float first = sr::first_note_x(symbols);
      const auto ornaments = sr::read_ornament_accidentals(symbols, space, first);
      const sr::KeyContext c{e.staves[s], bars[s], clefs.marks, false, first, clefs.typical_head_height, &ornaments};
      benchmark::DoNotOptimize(sr::read_key_signatures(symbols, c));
      const auto stems = sr::join_split_stems(symbols, e.strokes, e.beams, space);
      const auto twins = sr::find_stem_twins(stems, space);
      benchmark::DoNotOptimize(sr::attach_heads_to_stems(symbols, stems, twins, e.beams, space, false, false));
    }
  }
  state.counters["heads"] = static_cast<double>(heads);
}

}  // namespace

BENCHMARK(staff_blocks)->Unit(benchmark::kMillisecond);
