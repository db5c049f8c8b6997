/*
 * Checks how pages become an export score: each bar on a staff is given a confidence, the parts
 * are folded in, and the result is lists of verdicts, unwritten bars and marks. `judge_pages`
 * produces confidences, overrides, doubts and padded lengths, and `record_parts` then combines
 * these with the builder's cells. Measures are found by a key of page, staff and left edge, which
 * ties the steps together. A missing confidence means the measure was not judged, which is kept
 * apart from a confidence of 0.
 */
#include "tolvarine/score_reader/export_parts/export_score.hpp"

#include <gtest/gtest.h>

#include <string>

#include "export_parts/export_test_support.hpp"
#include "export_parts/quality/export_steps.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;
using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// A line of two staves (staff 0 from 0.1 to 0.14), three bars 0.1-0.35-0.6-0.85
// of 3/4, every one read but the middle bar of staff 0, which `middle` gives.
std::vector<PageNotation> line_with(Measure middle) {
  std::vector<PageNotation> pages = {page_of_systems({0, 0})};
  for (std::uint64_t staff : {0u, 1u})
    for (int k = 0; k < 3; ++k)
      pages[0].measures.push_back(
          read_bar(staff, 0.1f + 0.25f * k, 0.35f + 0.25f * k, {3, 4}, {note(60, {0, 1}, {3, 4})}));
  // Staff 0's bars are pushed first, so index 1 is its second bar and index 4 is the bar below it.
  pages[0].measures[1] = std::move(middle);
  return pages;
}

Measure read_middle() { return read_bar(0, 0.35f, 0.6f, {3, 4}, {note(62, {0, 1}, {3, 4})}); }

// Read only up to 1/2 of its 3/4.
Measure short_middle() {
  // The bar has no music of its own, only a partial reading, so whatever music it has after
  // judging was put there by the judging.
  Measure m = unread_bar(0, 0.35f, 0.6f, Culprit::DoesNotFill);
  m.expected = Frac{3, 4};
  MeasureMusic partial;
  // Two quarter notes from 0 and 1/4 end at 1/2. This is the value expected in `padded`, the point
  // where the reading stops, not the 1/4 that is missing.
  partial.length = {1, 2};
  partial.notes = {note(62, {0, 1}, {1, 4}), note(64, {1, 4}, {1, 4})};
  m.partial = partial;
  return m;
}

const MeasureKey middle_key{0, 0, 0.35f};

TEST(ExportScore, JudgingCapsAndRecordsEachMeasure) {
  // One judging run: `middle` replaces staff 0's second bar, `overridden` holds points on the
  // page, and the last three fields are the expected results for that bar and the page.
  struct Case {
    std::string what;
    Measure middle;
    std::vector<PagePoint> overridden;
    bool raw = false;
    ManualEdits edits;
    std::uint8_t confidence;
    std::vector<MeasureKey> overrides;
    std::optional<Frac> padded;
  };
  Measure clef_change = read_middle();
  clef_change.music->written.clef_changes = {ClefChange{{1, 4}, ClefOnLine{}}};
  Measure short_clef_change = short_middle();
  short_clef_change.partial->written.clef_changes = {ClefChange{{1, 4}, ClefOnLine{}}};
  // The accepted key lies 0.00005 to the right of the bar's edge and must still be taken as this
  // bar, so acceptance cannot rest on exact equality of floats.
  const ManualEdits accepted{{}, {}, {MeasureKey{0, 0, 0.35f + 0.00005f}}};
  // `next` is the bar starting at 0.6, which is also where the middle bar ends.
  const std::vector<MeasureKey> none, middle = {middle_key}, next = {MeasureKey{0, 0, 0.6f}};
  // A staff space is (0.14 - 0.1) / 4 = 0.01, so four spaces above the staff is 0.06. The point at
  // 0.065 falls inside that band and the one at 0.055 outside it. Sideways a bar owns its left
  // edge but not its right: 0.35 counts for the middle bar, 0.6 for the next. Accepting a bar
  // drops its override and lifts the cap that came with it, but it does not lift the cap of a clef
  // change, and a raw source ignores it.
  const std::vector<Case> cases = {
      {"a read measure is trusted", read_middle(), {}, false, {}, 100, none, std::nullopt},
      {"a clef change inside caps it", clef_change, {}, false, {}, 90, none, std::nullopt},
      {"an override at its left edge", read_middle(), {{0.35f, 0.12f}}, false, {}, 90, middle, std::nullopt},
      {"an override at its right edge belongs to the next bar",
       read_middle(),
       {{0.6f, 0.12f}},
       false,
       {},
       100,
       next,
       std::nullopt},
      {"an override four staff spaces above the staff",
       read_middle(),
       {{0.4f, 0.065f}},
       false,
       {},
       90,
       middle,
       std::nullopt},
      {"an override beyond the band", read_middle(), {{0.4f, 0.055f}}, false, {}, 100, none, std::nullopt},
      {"an accepted bar keeps its override", read_middle(), {{0.4f, 0.12f}}, false, accepted, 100, none, std::nullopt},
      {"unless the source is raw", read_middle(), {{0.4f, 0.12f}}, true, accepted, 90, middle, std::nullopt},
      {"a short bar judged at 90 is padded", short_middle(), {}, false, {}, 90, none, Frac{1, 2}},
      {"an accepted short bar is trusted, not padded", short_middle(), {}, false, accepted, 100, none, std::nullopt},
      {"a clef change caps an accepted short bar, which is then padded",
       short_clef_change,
       {},
       false,
       accepted,
       90,
       none,
       Frac{1, 2}},
  };
  for (const Case& c : cases) {
    auto pages = line_with(c.middle);
    pages[0].overridden = c.overridden;
    const JudgedPages judged = judge_pages(pages, c.raw, c.edits, false);
    // Stops here when the entry is missing, since `at` on the next line would throw.
    ASSERT_EQ(judged.confidence.count(middle_key), 1u) << c.what;
    EXPECT_EQ(judged.confidence.at(middle_key), c.confidence) << c.what;
    EXPECT_EQ(judged.overrides, c.overrides) << c.what;
    const auto padded = judged.padded.find(middle_key);
    // A missing entry becomes `nullopt`, so one comparison covers both the padded length and the
    // absence of padding.
    EXPECT_EQ(padded == judged.padded.end() ? std::nullopt : std::optional<Frac>(padded->second), c.padded) << c.what;
    EXPECT_TRUE(judged.pages[0].measures[1].music.has_value()) << c.what << ": the judged music is in place";
    // Two staves of three bars give six entries. The slightly shifted accepted key must not add a
    // seventh.
    EXPECT_EQ(judged.confidence.size(), 6u) << c.what;
  }
}

// A bar whose notes take their alteration from a key change read in doubt
// is judged below the trusted tier and marked, until the user accepts it
// (unless the source is raw); the mark follows the override marks.
TEST(ExportScore, AKeyChangeReadInDoubtCapsItsBarsUntilAccepted) {
  // Acceptance is the third list of the edits; here it holds the middle bar's exact key.
  const ManualEdits accepted{{}, {}, {middle_key}};
  const struct {
    const char* what;
    bool raw;
    ManualEdits edits;
    std::uint8_t confidence;
    std::vector<MeasureKey> doubts;
  } cases[] = {
      {"a bar read in doubt", false, {}, 90, {middle_key}},
      {"the bar accepted", false, accepted, 100, {}},
      {"the bar accepted, the source raw", true, accepted, 90, {middle_key}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Measure middle = read_middle();
    // The music itself is an ordinary full bar, so any drop below 100 comes from this flag.
    middle.key_in_doubt = true;
    auto pages = line_with(middle);
    // The point lies in the last bar, 0.6 to 0.85, so an override and a doubt occur on different
    // bars of one page.
    pages[0].overridden = {{0.7f, 0.12f}};
    JudgedPages judged = judge_pages(pages, c.raw, c.edits, false);
    EXPECT_EQ(judged.confidence.at(middle_key), c.confidence);
    EXPECT_EQ(judged.key_doubts, c.doubts);
    EXPECT_EQ(judged.confidence.at(MeasureKey{0, 0, 0.1f}), 100) << "the bars beside it stay trusted";
    // Marks are grouped by kind and not by place: the override at 0.6 precedes the doubt at 0.35
    // although its bar stands further right.
    std::vector<BarMark> marks = {{{0, 0, 0.6f}, override_mark_text}};
    for (const MeasureKey& k : c.doubts) marks.push_back({k, key_doubt_mark_text});
    // Doubts are passed separately from overrides, because each kind gets its own text.
    EXPECT_EQ(export_marks(judged.overrides, pages, judged.key_doubts), marks);
  }
}

// With the partial reading gone, the note taken by eye decides the level, 80. It ends at 1/2 of a
// 3/4 bar, as the partial reading did, but no padded length is recorded for it.
TEST(ExportScore, AShortBarTakenByEyeIsNotPadded) {
  Measure m = short_middle();
  m.partial.reset();
  m.by_eye = {EyeNote{62, {0.4f, 0.12f}, {0, 1}, {1, 2}}};
  auto pages = line_with(m);
  JudgedPages judged = judge_pages(pages, false, {}, false);
  ASSERT_EQ(judged.confidence.at(middle_key), 80);
  EXPECT_TRUE(judged.padded.empty());
}

// The bar has neither music, a partial reading nor notes taken by eye, so nothing can be judged.
// It gets no confidence entry instead of a 0, and the pages come back equal to what went in.
TEST(ExportScore, AMeasureWithoutAVerdictStaysAsRead) {
  auto pages = line_with(unread_bar(0, 0.35f, 0.6f, Culprit::Ottava));
  const JudgedPages judged = judge_pages(pages, false, {}, false);
  EXPECT_EQ(judged.confidence.count(middle_key), 0u);
  EXPECT_EQ(judged.pages, pages);
  EXPECT_FALSE(has_confidence(judged.confidence, middle_key));
  EXPECT_TRUE(has_confidence(judged.confidence, MeasureKey{0, 0, 0.1f}));
}

// The bar is read in full and would get 100. Its key in the last argument is enough to keep it out
// of the confidences.
TEST(ExportScore, ARefusedRestIsNotJudged) {
  auto pages = line_with(read_middle());
  const std::vector<MeasureKey> refused = {middle_key};
  EXPECT_EQ(judge_pages(pages, false, {}, false, refused).confidence.count(middle_key), 0u);
}

// The lists read off the builder's parts, for bars of the two staves.
TEST(ExportScore, TheBarListsComeFromTheBuildersParts) {
  auto input = line_with(unread_bar(0, 0.35f, 0.6f, Culprit::Ottava));
  input[0].overridden = {{0.7f, 0.12f}};
  // The lower staff of the last bar stands on a staff the input page lacks
  // (as when the staves of resting parts are filled in).
  std::vector<PageNotation> prepared = input;
  // This becomes staff 2 of the prepared page. The input page has staves 0 and 1 only, and that
  // difference is what makes a cell hidden.
  prepared[0].staves.push_back(Staff{0.3f, 0.34f, 0.1f, 0.9f, 0, {}});
  prepared[0].measures.push_back(read_bar(2, 0.6f, 0.85f, {3, 4}, {note(40, {0, 1}, {3, 4})}));
  JudgedPages judged = judge_pages(prepared, false, {}, false);
  ScoreParts parts;
  const auto key = [](std::size_t staff, float x0) { return MeasureKey{0, staff, x0}; };
  // Outer index is the bar, inner index the part. Bar 2 takes its second part from the added staff
  // 2, and bar 3 reuses a measure of bar 0 as its second part.
  parts.bar_sources = {{key(0, 0.1f), key(1, 0.1f)},
                       {key(0, 0.35f), key(1, 0.35f)},
                       {key(0, 0.6f), key(2, 0.6f)},
                       {key(1, 0.6f), key(0, 0.1f)}};
  parts.withheld_bars = {3};
  parts.withheld_reasons = {{3, ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)}};
  // Cells are {part, bar}: {0, 3} leads to staff 1 at 0.6 and {1, 0} to staff 1 at 0.1. Reading
  // them the other way round would hit other measures.
  parts.withheld_cells = {{0, 3}, {1, 0}};
  parts.adjusted_cells = {{0, 0}};
  // Part 1 of bar 2 is the measure on the added staff, so the length has to turn up under the key
  // of staff 2.
  parts.padded_cells = {{{1, 2}, Frac{1, 4}}};
  ExportScore score;
  // `judged` is given away here, so the checks below look at `score` alone.
  record_parts(score, std::move(judged), parts, input, prepared);

  // Bar 0 also has a withheld cell. That cell's own confidence falls to 0 below, yet the bar's
  // verdict stays at 90.
  EXPECT_EQ(score.verdicts, (std::vector<std::uint8_t>{90, 0, 90, 0}))
      << "the adjusted cell caps bar 0; a bar with one measure unjudged is 0; the override caps bar 2";
  // Bar 1 takes its reason from the measure that was not read, bar 3 from the reason the builder
  // recorded for the withheld bar.
  EXPECT_EQ(score.unwritten_bars,
            (std::vector<UnwrittenBar>{{1, key(0, 0.35f), ProblemKind::not_read(Culprit::Ottava)},
                                       {3, key(1, 0.6f), ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)}}));
  // A hidden cell is {bar, part}, the reverse of the builder's cells: bar 2, part 1.
  EXPECT_EQ(score.hidden_cells, (std::vector<HiddenCell>{{2, 1}}));
  // A bar is named by its first part's key, whichever staff that part stands on.
  EXPECT_EQ(score.bar_keys, (std::vector<MeasureKey>{key(0, 0.1f), key(0, 0.35f), key(0, 0.6f), key(1, 0.6f)}));
  EXPECT_EQ(score.bar_index.at(key(2, 0.6f)), 2u);
  EXPECT_EQ(score.confidence.at(key(1, 0.6f)), 0) << "withheld cell";
  EXPECT_EQ(score.confidence.at(key(1, 0.1f)), 0) << "withheld cell";
  EXPECT_EQ(score.confidence.at(key(0, 0.1f)), 90) << "adjusted cell";
  EXPECT_EQ(score.confidence.at(key(1, 0.35f)), 100);
  EXPECT_EQ(score.confidence.count(key(0, 0.35f)), 0u);
  EXPECT_EQ(score.padded_bars.at(key(2, 0.6f)), (Frac{1, 4}));
  EXPECT_EQ(score.marks, (std::vector<BarMark>{{key(0, 0.6f), override_mark_text}}));
  EXPECT_EQ(score.pages, prepared) << "the read bars' music stands as judged";
}

TEST(ExportScore, WithoutAStaffToTheKeyABarIsNotReadAsEmpty) {
  ConfidenceMap confidence{{MeasureKey{0, 0, 0.1f}, 100}};
  // The bar's first measure is judged and its second has no entry. The one missing entry brings
  // the verdict to 0, and the report names that second measure instead of the bar's first.
  const std::vector<std::vector<MeasureKey>> sources = {{MeasureKey{0, 0, 0.1f}, MeasureKey{5, 1, 0.2f}}};
  const auto verdicts = bar_levels(sources, confidence, {});
  EXPECT_EQ(verdicts, std::vector<std::uint8_t>{0});
  EXPECT_EQ(unverified_bars(verdicts, sources, confidence, {}, {}),
            (std::vector<UnwrittenBar>{{0, MeasureKey{5, 1, 0.2f}, ProblemKind::not_read(Culprit::Empty)}}));
}

TEST(ExportScore, MovementStartsBecomeMarksUnlessTheyMayBreakTheMovement) {
  // Three lines of one staff each, both earlier lines ending in a final bar;
  // the second line carries a heading too. On a MuseScore page that start
  // may break the movement and gets no mark; on a Sibelius page it is
  // marked like the third.
  struct Case {
    Engraver engraver;
    std::vector<BarMark> marks;
  };
  const BarMark second{{0, 1, 0.15f}, movement_start_mark_text};
  const BarMark third{{0, 2, 0.1f}, movement_start_mark_text};
  for (const Case& c : {Case{Engraver::MuseScore, {third}}, Case{Engraver::Sibelius, {second, third}}}) {
    std::vector<PageNotation> pages = {page_of_systems({0, 1, 2})};
    pages[0].slur_engraver = c.engraver;
    // Staff 1's bars are listed right one first, so the start of the line has to be found by
    // position: the mark belongs at 0.15, not at 0.5. Nor is it placed at the line's own left
    // edge, 0.1.
    pages[0].measures = {read_bar(0, 0.1f, 0.5f), read_bar(1, 0.5f, 0.9f), read_bar(1, 0.15f, 0.5f),
                         read_bar(2, 0.1f, 0.9f)};
    pages[0].systems.resize(3);
    for (std::uint64_t s = 0; s < 3; ++s) {
      pages[0].systems[s].top_staff = s;
      pages[0].systems[s].x0 = 0.1f;
      pages[0].systems[s].ends_final = s < 2;
    }
    pages[0].systems[1].heading = "Allegro";
    EXPECT_EQ(export_marks({}, pages), c.marks) << static_cast<int>(c.engraver);
    // The override sits on the very bar that also starts the third line, so the order of the two
    // kinds shows at one bar.
    const std::vector<MeasureKey> overrides = {{0, 2, 0.1f}};
    EXPECT_EQ(export_marks(overrides, pages).front(), (BarMark{{0, 2, 0.1f}, override_mark_text}))
        << "override marks come first";
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
