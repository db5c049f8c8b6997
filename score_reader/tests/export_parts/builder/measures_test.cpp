// The measures of the parts as the passes leave them.

#include "export_parts/builder/measures.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;

// Checks the measures made from the outcome of a lenient pass run: their numbers, line and page
// starts, lengths, meters and clefs, and the rest that stands for a withheld bar. The helper below
// turns small pages into rows, tables and an outcome, and the tests then ask for the measure of
// one part and bar. Tables and outcome must come from the same run, because one part and bar index
// is used for both.
struct Built {
  PartRows rows;
  PartTables tables;
  PassOutcome outcome;
};

// A failed run is reported without ending the test, and the outcome then stays default-built. No
// movement starts are passed on.
Built lenient(const std::vector<PageNotation>& pages, const KeepMeasure& keep) {
  Built b;
  b.rows = build_part_rows(pages, std::nullopt);
  b.tables = build_part_tables(b.rows.rows, &keep);
  const std::set<std::pair<std::size_t, std::size_t>> no_starts;
  auto out = run_build_passes({pages, b.rows.rows, b.tables, no_starts, true}, b.tables.withheld, {});
  EXPECT_TRUE(out);
  if (out) b.outcome = std::move(*out);
  return b;
}

TEST(PartMeasures, NumbersPickupsAndLineStarts) {
  // A pickup of 1/4 under 3/4; page 1 holds two lines, page 2 one.
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{1, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[1], 2, {{3, 4}, {1, 2}});
  const Built b = lenient(pages, [](const MeasureKey&) { return true; });
  struct Expect {
    std::size_t bar, number;
    bool implicit, new_system, new_page;
    Frac length;
  };
  // The pickup takes number 0, so here each number equals its bar index. Bar 4 opens the second
  // page and carries both start flags, bar 2 only the line flag, bar 0 neither.
  const Expect expected[] = {{0, 0, true, false, false, {1, 4}},
                             {1, 1, false, false, false, {3, 4}},
                             {2, 2, false, true, false, {3, 4}},
                             {4, 4, false, true, true, {3, 4}},
                             {5, 5, false, false, false, {1, 2}}};
  for (const Expect& e : expected) {
    const PartMeasure m = measure_frame(b.outcome, b.tables, 1, e.bar);
    EXPECT_EQ(m.number, e.number) << e.bar;
    EXPECT_EQ(m.implicit, e.implicit) << e.bar;
    EXPECT_EQ(m.new_system, e.new_system) << e.bar;
    EXPECT_EQ(m.new_page, e.new_page) << e.bar;
    EXPECT_EQ(m.length, e.length) << e.bar;
    EXPECT_EQ(m.meter, (MeasureMeter{3, 4}));
    EXPECT_EQ(m.clef, (ClefOnLine{Clef::G, 2}));
  }
}

TEST(PartMeasures, AWithheldCellIsOneWholeBarRest) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  pages[0].measures[1].music->written.clef.reset();
  pages[0].measures[1].music->written.clef_changes = {{{0, 1}, {Clef::G, 2}}, {{1, 2}, {Clef::F, 4}}};
  // Every measure of the upper staff rejected but its middle one.
  const float kept = pages[0].measures[1].x0;
  // The lower staff is kept whole. The exact float comparison needs the key to hold the measure's
  // x0 unaltered.
  const Built b = lenient(pages, [&](const MeasureKey& k) { return k.staff != 0 || k.x0 == kept; });
  EXPECT_EQ(b.outcome.withheld, (std::set<PartCell>{{0, 0}, {0, 2}}));
  const PartMeasure rest = withheld_measure(b.outcome, b.tables, 0, 0);
  ASSERT_EQ(rest.voices.size(), 1u);
  EXPECT_EQ(rest.voices[0],
            (std::vector<BarEvent>{
                {{}, musicxml::NoteValue{2, std::nullopt, 1}, Frac{0, 1}, Frac{3, 4}, true, musicxml::TUPLET_NONE}}));
  EXPECT_TRUE(rest.clef_changes.empty());
  EXPECT_EQ(rest.key, (MeasureKeySignature{true, 0}));
  // The kept bar keeps its clef changes after the first.
  const PartMeasure read = measure_frame(b.outcome, b.tables, 0, 1);
  // The change at 0 has become the clef of the bar, which had none of its own, so only the one at
  // 1/2 is left.
  EXPECT_EQ(read.clef_changes, (std::vector<ClefChange>{{{1, 2}, {Clef::F, 4}}}));
  EXPECT_EQ(read.clef, (ClefOnLine{Clef::G, 2}));
}

}  // namespace
}  // namespace tolvarine::score_reader
