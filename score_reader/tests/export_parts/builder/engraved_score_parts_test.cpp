// The whole part build on readings of engraved scores (tests/data and
// tests/data/parts): a piano piece, a choir, a clarinet, a horn and a piano
// engraved by MuseScore 3, a string quartet whose lower staves the engraver
// leaves out of one line, bars cut by a repeat and a line break, and the
// twenty-page piano pieces with their ties.

#include <gtest/gtest.h>

#include "export_parts/builder/written_parts.hpp"
#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;
using testing::expect_voices_cover_bars;

const KeepMeasure keep_all = [](const MeasureKey&) { return true; };

// Every tie started in a bar ends on a note of that pitch at the start of the part's next bar.
std::size_t checked_ties(const ScoreParts& parts, const std::string& what) {
  std::size_t ties = 0;
  for (const ExportPart& part : parts.parts) {
    for (std::size_t b = 0; b + 1 < part.measures.size(); ++b) {
      for (const BarVoice& voice : part.measures[b].voices) {
        for (const BarEvent& e : voice) {
          for (const musicxml::ChordNote& n : e.notes) {
            const bool at_end = compare_frac(frac_ops::add(e.onset, e.duration), part.measures[b].length) == 0;
            if (!n.tie_start || !at_end) continue;
            ++ties;
            bool stopped = false;
            for (const BarVoice& next : part.measures[b + 1].voices)
              for (const musicxml::ChordNote& m : next.front().notes) stopped |= m.midi == n.midi && m.tie_stop;
            EXPECT_TRUE(stopped) << what << " bar " << b << " pitch " << int(n.midi);
          }
        }
      }
    }
  }
  return ties;
}

TEST(EngravedScoreParts, ScoresThatReadCleanlyAreWrittenInBothBuilds) {
  struct Case {
    const char* file;
    std::size_t parts, bars;
    std::vector<std::optional<std::string>> names;
  };
  const Case cases[] = {
      {"ly_piano.pdf", 2, 4, {std::nullopt, std::nullopt}},
      {"ly_choir.pdf", 2, 4, {std::nullopt, std::nullopt}},
      {"parts/ms_winds.pdf", 4, 8, {"Clarinet in B\u266D", "Horn in F", std::nullopt, std::nullopt}},
      {"parts/ly_quartet.pdf", 4, 12, {"Violin I", "Violin II", "Viola", "Cello"}},
  };
  for (const Case& c : cases) {
    const std::vector<PageNotation> pages = testing::read_fixture_pages(c.file);
    for (const bool lenient : {false, true}) {
      const std::string what = std::string(c.file) + (lenient ? " lenient" : " strict");
      const auto built = lenient ? build_score_parts(pages, true, keep_all, collect_part_marks(pages))
                                 : build_parts_strict(pages, true);
      ASSERT_TRUE(built) << what << ": " << built.error().size() << " problems";
      ASSERT_EQ(built->parts.size(), c.parts) << what;
      for (std::size_t p = 0; p < c.parts; ++p) {
        EXPECT_EQ(built->parts[p].measures.size(), c.bars) << what;
        EXPECT_EQ(built->parts[p].name, c.names[p]) << what << " part " << p;
      }
      EXPECT_TRUE(built->withheld_cells.empty()) << what;
      EXPECT_GE(built->divisions, 1u) << what;
      expect_voices_cover_bars(*built, what);
      checked_ties(*built, what);
      // Every bar of every part holds notes of its reading somewhere.
      for (const ExportPart& part : built->parts) {
        std::size_t notes = 0;
        for (const PartMeasure& m : part.measures)
          for (const BarVoice& v : m.voices)
            for (const BarEvent& e : v) notes += e.notes.size();
        EXPECT_GT(notes, 0u) << what;
      }
    }
  }
}

TEST(EngravedScoreParts, TheQuartetsRestingStavesAreHiddenCells) {
  const std::vector<PageNotation> pages = testing::read_fixture_pages("parts/ly_quartet.pdf");
  const auto built = build_parts_strict(pages, false);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->hidden_cells,
            (std::vector<PartCell>{{2, 4}, {3, 4}, {2, 5}, {3, 5}, {2, 6}, {3, 6}, {2, 7}, {3, 7}}));
  // The viola and the cello rest through the line that leaves them out.
  for (const auto& [part, bar] : built->hidden_cells) {
    const PartMeasure& m = built->parts[part].measures[bar];
    for (const BarVoice& v : m.voices)
      for (const BarEvent& e : v) EXPECT_TRUE(e.notes.empty()) << part << " " << bar;
  }
  EXPECT_TRUE(built->parts[0].measures[4].new_system);
}

TEST(EngravedScoreParts, TheClarinetAndTheHornSoundBelowTheirWrittenPitch) {
  const std::vector<PageNotation> pages = testing::read_fixture_pages("parts/ms_winds.pdf");
  const StaffShifts shifts = part_staff_shifts(pages);
  // Two lines of four staves: the clarinet a tone down, the horn a fifth; the
  // piano's staves sound as written.
  ASSERT_EQ(shifts.size(), 4u);
  for (const auto& [staff, shift] : shifts) {
    EXPECT_EQ(staff.page, 0u);
    const std::size_t slot = staff.staff % 4;
    EXPECT_EQ(shift, slot == 0 ? -2 : -7) << staff.staff;
  }
}

TEST(EngravedScoreParts, BarsTheStrictBuildRefusesAreWithheldByTheLenientOne) {
  const std::vector<PageNotation> pages = testing::read_fixture_pages("parts/ly_split.pdf");
  const auto problems = build_parts_raw(pages);
  ASSERT_TRUE(problems);
  ASSERT_FALSE(problems->empty());
  const auto built = build_score_parts(pages, true, keep_all, collect_part_marks(pages));
  ASSERT_TRUE(built);
  ASSERT_EQ(built->parts.size(), 1u);
  EXPECT_EQ(built->parts[0].measures.size(), 12u);
  // Every problem of the strict build names a measure of the parts, and
  // every bar it names is withheld by the lenient build with a reason.
  for (const PartProblem& p : *problems) {
    bool named = false;
    for (std::size_t b = 0; b < built->bar_sources.size(); ++b) {
      if (!same_measure(built->bar_sources[b][0], MeasureKey{p.page, p.staff, p.x})) continue;
      named = true;
      EXPECT_TRUE(built->withheld_cells.contains({0, b})) << b;
      EXPECT_TRUE(built->withheld_reasons.contains(b)) << b;
    }
    EXPECT_TRUE(named) << p.page << " " << p.staff << " " << p.x;
  }
  expect_voices_cover_bars(*built, "ly_split");
  for (const auto& [part, bar] : built->withheld_cells) {
    const PartMeasure& m = built->parts[part].measures[bar];
    ASSERT_EQ(m.voices.size(), 1u);
    ASSERT_EQ(m.voices[0].size(), 1u);
    EXPECT_TRUE(m.voices[0][0].measure_rest);
    EXPECT_EQ(m.voices[0][0].duration, m.length);
  }
}

TEST(EngravedScoreParts, TiesAcrossBarsAndALineBreak) {
  // bars/ties.ly: c''2~ c''4 d'' | e''2 f''2~ | f''4 g'' a''2~ | (break) a''1~ | a''2 <c'' e''>2~ | <c'' e''>1
  using Tie = std::pair<std::size_t, int>;  // bar, pitch
  const std::set<Tie> starts{{1, 77}, {2, 81}, {3, 81}, {4, 72}, {4, 76}};
  const std::set<Tie> stops{{2, 77}, {3, 81}, {4, 81}, {5, 72}, {5, 76}};
  for (const char* file : {"bars/ly_ties.pdf", "bars/ms_ties.pdf"}) {
    const std::vector<PageNotation> pages = testing::read_fixture_pages(file);
    const auto built = build_parts_strict(pages, false);
    ASSERT_TRUE(built) << file << ": " << built.error().size() << " problems";
    ASSERT_EQ(built->parts.size(), 1u) << file;
    const std::vector<PartMeasure>& measures = built->parts[0].measures;
    ASSERT_EQ(measures.size(), 6u) << file;
    EXPECT_TRUE(measures[3].new_system) << file;
    std::set<Tie> started, stopped;
    for (std::size_t b = 0; b < measures.size(); ++b)
      for (const BarVoice& voice : measures[b].voices)
        for (const BarEvent& e : voice)
          for (const musicxml::ChordNote& n : e.notes) {
            // Ties inside a bar (a note written in tied pieces) are the bar writer's own.
            const bool at_end = compare_frac(frac_ops::add(e.onset, e.duration), measures[b].length) == 0;
            const bool at_start = e.onset.num == 0;
            if (n.tie_start && at_end) started.insert({b, n.midi});
            if (n.tie_stop && at_start) stopped.insert({b, n.midi});
          }
    EXPECT_EQ(started, starts) << file;
    EXPECT_EQ(stopped, stops) << file;
    EXPECT_EQ(checked_ties(*built, file), starts.size()) << file;
  }
}

TEST(EngravedScoreParts, TwentyPagePianoPieces) {
  for (const char* file : {"long/ly_long.pdf", "long/ms_long.pdf"}) {
    const std::vector<PageNotation> pages = testing::read_fixture_pages(file);
    const auto built = build_score_parts(pages, true, keep_all, collect_part_marks(pages));
    ASSERT_TRUE(built) << file;
    ASSERT_EQ(built->parts.size(), 2u) << file;
    EXPECT_EQ(built->parts[0].measures.size(), 400u) << file;
    EXPECT_LE(built->withheld_cells.size(), 800u / 10) << file;
    expect_voices_cover_bars(*built, file);
    checked_ties(*built, file);
    EXPECT_TRUE(built->parts[0].measures[20].new_page) << file;
    EXPECT_EQ(built->part_groups, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}})) << file;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
