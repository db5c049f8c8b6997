// The JSON form of a 100-page reading (50 bars a page, 5,000 bars): writing
// and reading the whole text.

#include <benchmark/benchmark.h>

#include "tolvarine/score_reader/reading/json.hpp"

namespace {

using namespace tolvarine::score_reader;

// Eight eighth notes at 0/8 to 7/8 fill the 1/1 length exactly. The seed varies pitch and head
// height, so that bars differ: the midi number stays within 55 to 78, and seed 1 gives 62, 65, 68,
// 71, 74, 77, then wraps to 56 and 59. notes, heads and written.steps grow together, one entry
// each per pass.
MeasureMusic bar_music(std::uint32_t seed) {
  MeasureMusic m;
  m.length = {1, 1};
  for (std::uint32_t i = 0; i < 8; ++i) {
    auto midi = static_cast<std::uint8_t>(55 + (seed * 7 + i * 3) % 24);
    m.notes.push_back({midi, {i, 8}, {1, 8}, static_cast<std::uint8_t>(i % 2)});
    m.heads.push_back({0.1f + 0.01f * static_cast<float>(i), 0.2f + 0.003f * static_cast<float>(seed % 13)});
    m.written.steps.push_back(static_cast<std::int32_t>(28 + i));
  }
  m.written.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, 0};
  m.written.meter = WrittenMeter{{1, 1}, std::nullopt, false};
  m.written.clef = ClefOnLine{Clef::G, 2};
  m.written.complete = true;
  return m;
}

Carried big_reading() {
  Carried c;
  c.print = "0123456789abcdef";
  for (std::uint32_t page = 0; page < 100; ++page) {
    PageNotation p;
    p.size_pts = {595.0f, 842.0f};
    p.slur_engraver = Engraver::LilyPond;
    for (std::uint32_t s = 0; s < 10; ++s)
      p.staves.push_back({0.1f + 0.08f * static_cast<float>(s), 0.13f + 0.08f * static_cast<float>(s), 0.05f, 0.95f,
                          s / 2, std::nullopt});
    for (std::uint32_t b = 0; b < 50; ++b) {
      Measure m;
      // Five bars to a staff, side by side from 0.05 to 0.95, the staff's own ends: bar 7 lies on
      // staff 1 from x 0.41 to 0.59.
      m.staff = b / 5;
      m.x0 = 0.05f + 0.18f * static_cast<float>(b % 5);
      m.x1 = m.x0 + 0.18f;
      m.clef = Clef::G;
      m.expected = Frac{1, 1};
      // True for bars 16 and 33 of each page, 200 in the whole reading. These hold an error in
      // music and their notes in partial, so both forms of a bar are written and read.
      if (b % 17 == 16) {
        m.music = tolvarine::unexpected(Culprit::DoesNotFill);
        m.partial = bar_music(page * 50 + b);
      } else {
        m.music = bar_music(page * 50 + b);
      }
      for (std::uint32_t i = 0; i < 8; ++i)
        m.items.push_back({{static_cast<std::uint8_t>(60 + i)},
                           {1, 8},
                           m.x0 + 0.02f * static_cast<float>(i),
                           true,
                           {1, 0, 0, false}});
      p.measures.push_back(std::move(m));
    }
    p.slurs.push_back({0, NoteRef{0, 0}, NoteRef{0, 3}, true, std::nullopt});
    p.dynamics.push_back({0, "mf", 0.1f, 0.2f, NoteRef{0, 0}});
    p.articulations.push_back({0, {SharedText::literal("staccato")}, 0.2f, 0.2f, NoteRef{0, 1}});
    c.pages.push_back(std::move(p));
  }
  return c;
}

// Built on the first call and kept, so both benchmarks work on one reading and its construction
// stays outside their loops.
const Carried& reading() {
  static const Carried c = big_reading();
  return c;
}

void BM_WriteReading(benchmark::State& state) {
  const Carried& c = reading();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = write_reading_json(c);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteReading)->Unit(benchmark::kMillisecond);

void BM_ReadReading(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the text is written once.
  static const std::string text = write_reading_json(reading());
  for (auto _ : state) {
    auto c = read_reading_json<Carried>(text);
    if (!c) state.SkipWithError("the reading did not read back");
    benchmark::DoNotOptimize(c);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadReading)->Unit(benchmark::kMillisecond);

}  // namespace
