// `read_staff` over every staff of a dense MuseScore 3 piano page
// (tests/data/ms_dense.pdf: two systems of two staves, four bars each, 448
// heads): all phases and every bar. The page is read into staff inputs and
// its bar lines found once, outside the measured loop. Counters: time per
// staff and per bar.
#include <benchmark/benchmark.h>

#include "staff/bar_lines.hpp"
#include "staff/engraved_page.hpp"
#include "staff/read_staff.hpp"

namespace {

namespace sr = tolvarine::score_reader;

void read_staff_dense_page(benchmark::State& state) {
  const sr::testing::EngravedPage e = sr::testing::engraved_page("ms_dense.pdf");
  if (e.staves.size() != 4) {
    state.SkipWithError("the dense page did not read as four staves");
    return;
  }
  std::vector<std::vector<float>> bars;
  std::size_t bar_count = 0;
  for (std::size_t s = 0; s < e.staves.size(); ++s) {
    bars.push_back(sr::find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, sr::BarLineHint::NoExactSpan));
    bar_count += bars.back().size();
  }
  std::size_t read = 0;
  for (auto _ : state) {
    std::optional<sr::WrittenMeter> carried;
    sr::PartialCounters counters;
    sr::PickupState pickup;
    read = 0;
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      sr::StaffReadArgs a;
      a.staff = s;
      a.geometry = e.staves[s];
      a.symbols = e.symbols[s];
      a.strokes = e.strokes;
      a.beams = e.beams;
      a.bar_xs = bars[s];
      a.system_context = carried;
      a.partial_counters = &counters;
      a.pickup_state = &pickup;
      const sr::StaffReading r = sr::read_staff(a);
      for (const sr::Measure& m : r.measures) read += m.music.has_value();
      if (r.meter_at_end) carried = r.meter_at_end;
      benchmark::DoNotOptimize(r);
    }
  }
  if (read != bar_count) state.SkipWithError("not every bar of the dense page was read");
  const double runs = static_cast<double>(state.iterations());
  state.counters["per_staff"] = benchmark::Counter(runs * static_cast<double>(e.staves.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
  state.counters["per_bar"] = benchmark::Counter(runs * static_cast<double>(bar_count),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                 benchmark::Counter::OneK::kIs1000);
  state.counters["bars"] = static_cast<double>(bar_count);
}

}  // namespace

BENCHMARK(read_staff_dense_page)->Unit(benchmark::kMillisecond);
