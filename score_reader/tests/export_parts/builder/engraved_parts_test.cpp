// The part builder's steps on readings of engraved scores: a piano piece,
// a choir, two twenty-page piano pieces, a clarinet, a horn and a piano
// engraved by MuseScore 3, a string quartet whose lower staves the engraver
// leaves out of one line, and bars cut in two by a repeat and a line break.
// Each is checked against its source (tests/data and tests/data/parts).

#include <gtest/gtest.h>

#include "export_parts/builder/passes.hpp"
#include "export_parts/builder/preparation.hpp"
#include "export_parts/builder/settings.hpp"
#include "export_parts/hidden/hidden_staves.hpp"
#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

std::vector<PageNotation> read_pages(const char* file) { return testing::read_fixture_pages(file); }

// The builder's steps up to the written cells: preparation, rows, tables, passes.
struct Built {
  std::vector<PageNotation> given;
  BuildPages prepared;
  PartRows rows;
  PartTables tables;
  std::set<std::pair<std::size_t, std::size_t>> movement_starts;
  Result<PassOutcome, std::vector<PartProblem>> outcome = tl::unexpected(std::vector<PartProblem>{});

  const std::vector<PageNotation>& pages() const { return prepared.pages(); }
};

std::unique_ptr<Built> build(std::vector<PageNotation> pages, bool lenient) {
  auto b = std::make_unique<Built>();
  b->given = std::move(pages);
  b->prepared = prepare_build_pages(b->given, lenient);
  b->rows = build_part_rows(b->pages(), b->prepared.chosen_staff_count);
  std::vector<PartProblem> problems = b->rows.problems;
  check_part_rows(b->rows.rows, problems);
  static const KeepMeasure keep_all = [](const MeasureKey&) { return true; };
  b->tables = build_part_tables(b->rows.rows, lenient ? &keep_all : nullptr);
  if (lenient && !problems.empty()) {
    b->outcome = tl::unexpected(problems);
    return b;
  }
  b->movement_starts = movement_start_set(b->pages());
  const PassInput in{b->pages(), b->rows.rows, b->tables, b->movement_starts, lenient};
  b->outcome = run_build_passes(in, b->tables.withheld, problems);
  return b;
}

TEST(EngravedParts, ShortScoresReadCleanlyInBothBuilds) {
  struct Case {
    const char* file;
    std::size_t parts, bars;
    Frac bar_length;
    MeasureMeter meter;
    std::vector<std::int32_t> keys;  // per part
    std::vector<ClefOnLine> clefs;   // per part, at bar 0
  };
  const ClefOnLine treble{Clef::G, 2}, bass{Clef::F, 4};
  const Case cases[] = {
      {"ly_piano.pdf", 2, 4, {1, 1}, {4, 4}, {1, 1}, {treble, bass}},
      {"ly_choir.pdf", 2, 4, {3, 4}, {3, 4}, {-1, -1}, {treble, bass}},
      {"parts/ms_winds.pdf", 4, 8, {1, 1}, {4, 4}, {1, 0, -1, -1}, {treble, treble, treble, bass}},
  };
  for (const Case& c : cases) {
    for (const bool lenient : {false, true}) {
      const auto b = build(read_pages(c.file), lenient);
      ASSERT_TRUE(b->outcome) << c.file << " " << b->outcome.error().size() << " problems";
      const PassOutcome& out = *b->outcome;
      EXPECT_EQ(b->tables.cells.size(), c.parts) << c.file;
      EXPECT_EQ(b->tables.bar_count(), c.bars) << c.file;
      EXPECT_TRUE(out.withheld.empty()) << c.file;
      EXPECT_TRUE(out.adjusted.empty()) << c.file;
      EXPECT_EQ(out.columns, std::vector<Frac>(c.bars, c.bar_length)) << c.file;
      for (std::size_t p = 0; p < c.parts; ++p) {
        ASSERT_EQ(out.attributes[p].size(), c.bars);
        for (const BarAttributes& a : out.attributes[p]) {
          EXPECT_EQ(MeasureMeter(a.beats, a.beat_type), c.meter) << c.file << " part " << p;
          EXPECT_TRUE(a.has_key);
          EXPECT_EQ(a.fifths, c.keys[p]) << c.file << " part " << p;
        }
        EXPECT_EQ(out.attributes[p][0].clef, c.clefs[p]) << c.file << " part " << p;
      }
    }
  }
}

TEST(EngravedParts, TheClarinetAndTheHornTransposeTheirKeys) {
  std::vector<PageNotation> pages = read_pages("parts/ms_winds.pdf");
  const auto b = build(pages, true);
  ASSERT_TRUE(b->outcome);
  ASSERT_EQ(b->rows.rows.size(), 2u);  // a line break after bar four
  EXPECT_EQ(b->tables.starts[1].first_bar, 4u);
  ASSERT_EQ(b->rows.names.size(), 4u);
  EXPECT_EQ(b->rows.names[0], "Clarinet in B\u266D");
  EXPECT_EQ(b->rows.names[1], "Horn in F");
  // Concert F major (one flat) in the piano; the clarinet a tone above in
  // G, the horn a fifth above in C.
  const auto transpositions = part_transpositions(b->rows.names, b->outcome->attributes, b->pages());
  EXPECT_EQ(transpositions, (std::vector<PartTransposition>{{1, -1, -2, 0}, {1, -4, -7, 0}, {}, {}}));
  // The same from the parts as built: their names and their measures' keys.
  std::vector<ExportPart> parts(b->rows.names.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    parts[p].name = b->rows.names[p];
    for (const BarAttributes& a : b->outcome->attributes[p])
      parts[p].measures.emplace_back().key = {a.has_key, a.fifths};
  }
  EXPECT_EQ(part_transpositions(parts, b->pages()), transpositions);
  // A clarinet part printed at concert pitch, in the piano's F major.
  for (PartMeasure& m : parts[0].measures) m.key.fifths = -1;
  EXPECT_EQ(part_transpositions(parts, b->pages())[0], PartTransposition{});
  // On a page whose engraver names its parts less reliably the transposition stays undecided.
  for (PageNotation& page : pages) page.slur_engraver = Engraver::LilyPond;
  const auto undecided = part_transpositions(b->rows.names, b->outcome->attributes, pages);
  EXPECT_EQ(undecided[0].state, 2);
  EXPECT_EQ(undecided[1].state, 2);
  EXPECT_EQ(undecided[2].state, 0);
}

TEST(EngravedParts, AQuartetLineWithHiddenStaves) {
  const std::vector<PageNotation> pages = read_pages("parts/ly_quartet.pdf");
  // Lines one and three hold all four staves, line two only the violins.
  EXPECT_EQ(staff_count_census(pages), (std::map<std::size_t, std::size_t>{{2, 8}, {4, 32}}));
  EXPECT_EQ(choose_staff_count(pages), 4u);
  // Without the staves the engraver left out, the second line does not fit.
  const PartRows unfilled = build_part_rows(pages, std::nullopt);
  ASSERT_EQ(unfilled.problems.size(), 1u);
  const PartProblem& problem = unfilled.problems[0];
  EXPECT_EQ(problem.kind.tag, Tag::StaffCountDiffers);
  EXPECT_EQ(problem.page, 0u);
  EXPECT_EQ(problem.staff, 4u);
  EXPECT_EQ(problem.x, pages[0].staves[4].x0);
  // The lenient build's preparation lays that line out on the four staves
  // too (the barline pass ends with the filling of hidden staves).
  const auto four = build(pages, true);
  EXPECT_EQ(four->prepared.chosen_staff_count, 4u);
  ASSERT_TRUE(four->outcome);
  EXPECT_EQ(four->tables.bar_count(), 12u);
  // The strict build gives it a viola and a cello resting through its four bars.
  const auto strict = build(pages, false);
  ASSERT_TRUE(strict->outcome);
  EXPECT_EQ(strict->tables.bar_count(), 12u);
  EXPECT_EQ(strict->rows.names, (std::vector<std::optional<std::string>>{"Violin I", "Violin II", "Viola", "Cello"}));
  EXPECT_EQ(added_staff_cells(strict->tables, strict->prepared.staff_counts),
            (std::vector<PartCell>{{2, 4}, {3, 4}, {2, 5}, {3, 5}, {2, 6}, {3, 6}, {2, 7}, {3, 7}}));
  // The page reader groups braced staves only, every other staff a group of
  // its own; the added staves have none, so the violins' groups alone remain.
  EXPECT_EQ(part_groups_in_all_lines(strict->rows.rows),
            (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 2}}));
  const PassOutcome& out = *strict->outcome;
  EXPECT_TRUE(out.withheld.empty());
  EXPECT_EQ(out.columns, std::vector<Frac>(12, Frac{1, 1}));
  for (std::size_t p = 0; p < 4; ++p)
    for (const BarAttributes& a : out.attributes[p]) EXPECT_EQ(a.fifths, 2) << "part " << p;
  for (const BarAttributes& a : out.attributes[2]) EXPECT_EQ(a.clef, (ClefOnLine{Clef::C, 3}));
  for (const BarAttributes& a : out.attributes[3]) EXPECT_EQ(a.clef, (ClefOnLine{Clef::F, 4}));
}

TEST(EngravedParts, BarsCutByARepeatAndByALineBreak) {
  std::vector<PageNotation> pages = read_pages("parts/ly_split.pdf");
  auto b = build(pages, false);
  // Twelve bars on two lines: the pickup, bars cut at the end of the repeat
  // (after bar 5) and by the line break (after bar 8).
  EXPECT_EQ(b->tables.bar_count(), 12u);
  ASSERT_EQ(b->tables.starts.size(), 2u);
  EXPECT_EQ(b->tables.starts[1].first_bar, 9u);
  ASSERT_FALSE(b->outcome);
  // The reader reads the pickup at its length and the first half of the bar
  // at the repeat as the rest of the pickup's bar; it leaves the second half
  // unread, and the halves of the bar at the line break without their key,
  // time signature and clef.
  const std::vector<std::pair<std::size_t, Tag>> expected{{6, Tag::NotRead}, {8, Tag::NoKey}, {9, Tag::NoKey}};
  ASSERT_EQ(b->outcome.error().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const PartProblem& p = b->outcome.error()[i];
    EXPECT_EQ(p.kind.tag, expected[i].second);
    EXPECT_EQ(p.x, b->tables.bar_sources[expected[i].first][0].x0) << "bar " << expected[i].first;
  }
  // The lenient build withholds those bars with their reasons and writes the
  // others in 3/4.
  const auto lenient = build(pages, true);
  ASSERT_TRUE(lenient->outcome);
  EXPECT_EQ(lenient->outcome->withheld, (std::set<PartCell>{{0, 6}, {0, 8}, {0, 9}}));
  EXPECT_EQ(lenient->outcome->columns[0], (Frac{1, 4}));  // the pickup at its length
  EXPECT_EQ(lenient->outcome->reasons.at(8), ProblemKind::plain(Tag::NoKey));
  // With the key, time signature and clef of the two halves given back (C
  // major, 3/4, treble, as printed), the half bars at the line break are a
  // split bar.
  for (std::size_t bar : {8u, 9u}) {
    const MeasureKey& key = b->tables.bar_sources[bar][0];
    for (Measure& m : pages[key.page].measures)
      if (m.staff == key.staff && m.x0 == key.x0) {
        m.music->written.key = std::array<std::int32_t, 7>{};
        m.music->written.meter = WrittenMeter{{3, 4}, std::nullopt, false};
        m.music->written.clef = ClefOnLine{Clef::G, 2};
      }
  }
  b = build(pages, true);
  ASSERT_TRUE(b->outcome);
  EXPECT_EQ(b->outcome->withheld, (std::set<PartCell>{{0, 6}}));
  EXPECT_TRUE(b->outcome->lengths.padded.empty());
  EXPECT_EQ(b->outcome->columns[8], (Frac{1, 2}));
  EXPECT_EQ(b->outcome->columns[9], (Frac{1, 4}));
}

TEST(EngravedParts, TwentyPagePianoPiecesLineByLine) {
  for (const char* file : {"long/ly_long.pdf", "long/ms_long.pdf"}) {
    const auto b = build(read_pages(file), true);
    ASSERT_TRUE(b->outcome) << file;
    // Five systems of a grand staff on every page, four bars to a system.
    EXPECT_EQ(b->tables.cells.size(), 2u) << file;
    EXPECT_EQ(b->rows.rows.size(), 100u) << file;
    EXPECT_EQ(b->tables.bar_count(), 400u) << file;
    EXPECT_EQ(b->tables.starts[5].page, 1u) << file;
    EXPECT_EQ(b->tables.starts[5].first_bar, 20u) << file;
    for (const SlotRow& row : b->rows.rows)
      EXPECT_EQ(row.groups, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}})) << file;
    // Nearly every bar is written as read.
    EXPECT_LE(b->outcome->withheld.size(), 800u / 10) << file;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
