// The part builder from end to end on small readings: cells written from
// their reading or withheld as one whole-bar rest, overlapping voices
// separated, ties written across lines and pages, the marks of the pages at
// their notes, and the strict and lenient doors.

#include "tolvarine/score_reader/export_parts/score_parts.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "export_parts/builder/part_pages.hpp"
#include "export_parts/builder/written_parts.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;
using testing::bar_of;
using Tag = ProblemKind::Tag;
using testing::expect_voices_cover_bars;

// A keep test that accepts each measure turns on the lenient build without withholding anything
// itself, so a cell withheld under it was refused by the builder's own checks.
const KeepMeasure keep_all = [](const MeasureKey&) { return true; };

// Passing std::nullopt for the keep test is what selects the strict build: a cell that can't be
// written fails the whole build with a list of problems instead of becoming a rest.
Result<ScoreParts, std::vector<PartProblem>> strict(const std::vector<PageNotation>& pages,
                                                    const PartMarkLists& marks = {}) {
  return build_score_parts(pages, false, std::nullopt, marks);
}
// Differs from strict only in handing over a keep test, and in letting a test ask for fingerings.
// Bad cells then come back as withheld or adjusted in a successful result.
Result<ScoreParts, std::vector<PartProblem>> lenient(const std::vector<PageNotation>& pages,
                                                     const PartMarkLists& marks = {}, bool fingerings = false) {
  return build_score_parts(pages, fingerings, keep_all, marks);
}

// Lays out three two-staff lines of two 3/4 bars: two lines on pages[0], one on pages[1]. That
// gives 2 parts of 6 bars. Bars 0-1, 2-3 and 4-5 each share a line, and the indices and counts
// expected by the tests using it rest on this.
std::vector<PageNotation> two_pages_of_two_lines() {
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[1], 2, {{3, 4}, {3, 4}});
  return pages;
}

TEST(ScoreParts, ACleanScoreIsWrittenAsReadInOnePass) {
  const std::vector<PageNotation> pages = two_pages_of_two_lines();
  // Both modes must give the same result when there is nothing to repair, so one set of
  // expectations serves both.
  for (const bool is_lenient : {false, true}) {
    const auto built = is_lenient ? lenient(pages) : strict(pages);
    ASSERT_TRUE(built) << is_lenient;
    ASSERT_EQ(built->parts.size(), 2u);
    EXPECT_TRUE(built->withheld_cells.empty());
    EXPECT_TRUE(built->withheld_bars.empty());
    EXPECT_TRUE(built->withheld_reasons.empty());
    EXPECT_TRUE(built->adjusted_cells.empty());
    // There is one entry per bar of the score, not per measure read: 3 lines of 2 bars give 6,
    // although the two staves hold 12 measures between them.
    EXPECT_EQ(built->bar_sources.size(), 6u);
    EXPECT_FALSE(built->flagged);
    EXPECT_FALSE(built->movement_title);
    expect_voices_cover_bars(*built, "clean");
    for (const ExportPart& part : built->parts) {
      ASSERT_EQ(part.measures.size(), 6u);
      EXPECT_FALSE(part.name);
      EXPECT_EQ(part.transposition.state, 0);
      for (std::size_t b = 0; b < 6; ++b) {
        const PartMeasure& m = part.measures[b];
        EXPECT_EQ(m.number, b + 1);
        // With two bars to a line, bars 2 and 4 open the second and third lines. Bar 0 opens the
        // first line but carries no break, since nothing comes before it.
        EXPECT_EQ(m.new_system, b == 2 || b == 4) << b;
        // pages[0] holds bars 0 to 3, so bar 4 is the first of pages[1]. It is marked as both a
        // new system and a new page.
        EXPECT_EQ(m.new_page, b == 4) << b;
        ASSERT_EQ(m.voices.size(), 1u);
        ASSERT_EQ(m.voices[0].size(), 1u);
        ASSERT_EQ(m.voices[0][0].notes.size(), 1u);
        EXPECT_EQ(m.voices[0][0].notes[0].midi, 60);
      }
      // The last bar of the part ends it.
      EXPECT_TRUE(part.measures.back().final_bar);
    }
  }
}

TEST(ScoreParts, CellsThatCannotBeWrittenAsRead) {
  // One way of spoiling a cell, with the outcome in both modes. In the rows below, a reason is
  // given exactly where the cell is withheld; an adjusted cell keeps its notes and so has none.
  struct Case {
    const char* what;
    std::function<void(std::vector<PageNotation>&)> change;
    Tag strict_problem;           // at the measure of part 1, bar 1
    std::set<PartCell> withheld;  // lenient
    std::set<PartCell> adjusted;  // lenient
    std::optional<Tag> reason;    // lenient, of bar 1
  };
  // The first note runs from 0 to 1/2 and the second from 1/4 to 3/4, so they sound together from
  // 1/4 to 1/2 and can't follow each other in one voice. Neither passes the end of the 3/4 bar,
  // which is why the lenient build can repair the cell rather than withhold it.
  const auto overlapping = [](std::vector<PageNotation>& pages) {
    MeasureMusic& m = *bar_of(pages[0], 1, 1).music;
    m.notes = {NoteEvent{60, {0, 1}, {1, 2}, 0}, NoteEvent{64, {1, 4}, {1, 2}, 0}};
    // Heads and steps run parallel to the notes, so replacing the notes means replacing these with
    // the same number of entries.
    m.heads = {PagePoint{0, 0}, PagePoint{0, 0}};
    m.written.steps = {28, 30};
  };
  const Case cases[] = {
      {"unread",
       [](auto& pages) { bar_of(pages[0], 1, 1).music = tl::unexpected(Culprit::Tuplet); },
       Tag::NotRead,
       {{1, 1}},
       {},
       Tag::NotRead},
      {"two notes of one voice overlap", overlapping, Tag::VoiceDoesNotFit, {}, {{1, 1}}, std::nullopt},
      {"a note no value writes",
       [](auto& pages) {
         MeasureMusic& m = *bar_of(pages[0], 1, 1).music;
         // The bar still adds up: 1/5 + 11/20 = 15/20 = 3/4. Only the length of 1/5, which no note
         // value can express, is left to cause the problem.
         m.notes[0].dur = Frac{1, 5};
         m.notes.push_back(NoteEvent{62, {1, 5}, {11, 20}, 0});
         m.heads.push_back(PagePoint{0, 0});
         m.written.steps.push_back(29);
       },
       Tag::UnwritableDuration,
       {{1, 1}},
       {},
       Tag::UnwritableDuration},
      {"a note lasts beyond the bar",
       [](auto& pages) {
         // A length of 1/1 can't fit a 3/4 bar. Strict reports the same tag as for overlapping
         // notes, but a second voice would not shorten the note, so the lenient build withholds
         // the cell.
         bar_of(pages[0], 1, 1).music->notes[0].dur = Frac{1, 1};
       },
       Tag::VoiceDoesNotFit,
       {{1, 1}},
       {},
       Tag::VoiceDoesNotFit},
  };
  for (const Case& c : cases) {
    // Built afresh for each case because the change edits the pages in place; otherwise one case's
    // damage would show up in the next.
    std::vector<PageNotation> pages = two_pages_of_two_lines();
    c.change(pages);
    const Measure& measure = bar_of(pages[0], 1, 1);
    const auto failed = strict(pages);
    ASSERT_FALSE(failed) << c.what;
    // Exactly one problem is expected, so a single bad cell must not bring further reports from
    // its neighbours or from the other part.
    ASSERT_EQ(failed.error().size(), 1u) << c.what;
    EXPECT_EQ(failed.error()[0].kind.tag, c.strict_problem) << c.what;
    EXPECT_EQ(failed.error()[0].page, 0u) << c.what;
    EXPECT_EQ(failed.error()[0].staff, measure.staff) << c.what;
    // The position is the left edge of the spoiled measure, copied from the same stored float, so
    // exact comparison holds.
    EXPECT_EQ(failed.error()[0].x, measure.x0) << c.what;

    const auto built = lenient(pages);
    ASSERT_TRUE(built) << c.what;
    EXPECT_EQ(built->withheld_cells, c.withheld) << c.what;
    EXPECT_EQ(built->adjusted_cells, c.adjusted) << c.what;
    // The bar list holds column indices without the part, so the withheld cell {1, 1} shows up
    // here as just 1.
    EXPECT_EQ(built->withheld_bars, c.withheld.empty() ? std::vector<std::size_t>{} : std::vector<std::size_t>{1})
        << c.what;
    if (c.reason) {
      EXPECT_EQ(built->withheld_reasons.at(1).tag, *c.reason) << c.what;
    } else {
      EXPECT_TRUE(built->withheld_reasons.empty()) << c.what;
    }
    expect_voices_cover_bars(*built, c.what);
    // Part 1, bar 1 is the cell the case changed: staff 1 of the first line, second bar.
    const PartMeasure& m = built->parts[1].measures[1];
    if (!c.withheld.empty()) {
      // One voice of one whole-bar rest as long as the column.
      ASSERT_EQ(m.voices.size(), 1u) << c.what;
      ASSERT_EQ(m.voices[0].size(), 1u) << c.what;
      const BarEvent& rest = m.voices[0][0];
      EXPECT_TRUE(rest.notes.empty()) << c.what;
      EXPECT_TRUE(rest.measure_rest) << c.what;
      EXPECT_EQ(rest.onset, (Frac{0, 1})) << c.what;
      // The rest takes its length from the bar's 3/4 and not from the cell's notes, which in the
      // last case would add up to more.
      EXPECT_EQ(rest.duration, (Frac{3, 4})) << c.what;
      // It keeps the written context of its part.
      EXPECT_EQ(m.meter, (MeasureMeter{3, 4})) << c.what;
      EXPECT_EQ(m.clef, (ClefOnLine{Clef::G, 2})) << c.what;
    }
    if (!c.adjusted.empty()) {
      // Each of the two overlapping notes needs a voice of its own.
      EXPECT_EQ(m.voices.size(), 2u) << c.what;
    }
    // The other part's bar is written as read.
    EXPECT_EQ(built->parts[0].measures[1].voices[0][0].notes.size(), 1u) << c.what;
  }
}

TEST(ScoreParts, WithheldBarsAndTheKeepTest) {
  struct Case {
    const char* what;
    std::function<bool(const MeasureKey&)> keep;
    std::size_t withheld_cells;
    std::vector<std::size_t> withheld_bars;
  };
  std::vector<PageNotation> pages = two_pages_of_two_lines();
  // The second bar starts at the same x on both lines of pages[0], so this one value picks out
  // four measures: two staves on each of two lines. They are bars 1 and 3 of the score, hence the
  // first case's 4 cells and bars {1, 3}.
  const float second_x = bar_of(pages[0], 0, 1).x0;
  const Case cases[] = {
      {"both cells of bar 1 on page 1",
       [&](const MeasureKey& k) { return !(k.page == 0 && k.x0 == second_x); },
       4,
       {1, 3}},
      {"every measure", [](const MeasureKey&) { return false; }, 12, {0, 1, 2, 3, 4, 5}},
  };
  // These pages are only read by the builds, so the cases can share them. The second case rejects
  // 2 parts times 6 bars, or 12 cells, and still succeeds, because the rejected measures were read
  // and can supply meter and key.
  for (const Case& c : cases) {
    const auto built = build_score_parts(pages, false, c.keep, {});
    ASSERT_TRUE(built) << c.what;
    EXPECT_EQ(built->withheld_cells.size(), c.withheld_cells) << c.what;
    EXPECT_EQ(built->withheld_bars, c.withheld_bars) << c.what;
    // Cells the keep test rejects have no reason of their own.
    EXPECT_TRUE(built->withheld_reasons.empty()) << c.what;
    // A withheld cell is a pair of part and bar, in that order, and indexes straight into the
    // result.
    for (const auto& [part, bar] : built->withheld_cells) {
      const PartMeasure& m = built->parts[part].measures[bar];
      ASSERT_EQ(m.voices.size(), 1u);
      EXPECT_TRUE(m.voices[0][0].measure_rest);
      // Length and key survive although the cell's notes are dropped, so the part keeps its timing
      // and signature through the gap.
      EXPECT_EQ(m.length, (Frac{3, 4}));
      EXPECT_EQ(m.key, (MeasureKeySignature{true, 0}));
    }
  }
  // With nothing read no cell has a written context: the build fails naming the first cell.
  std::vector<PageNotation> unread = pages;
  // Works on the copy and removes the music from each measure. Unlike the rejected cells above,
  // these leave no meter or key to write a rest with.
  for (PageNotation& page : unread)
    for (Measure& m : page.measures) m.music = tl::unexpected(Culprit::UnknownGlyph);
  // Even the lenient build has to fail here, and it reports only the first cell, not all 12.
  const auto failed = build_score_parts(unread, false, [](const MeasureKey&) { return false; }, {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(
      failed.error(),
      (std::vector<PartProblem>{{0, 0, bar_of(unread[0], 0, 0).x0, ProblemKind::not_read(Culprit::UnknownGlyph)}}));
}

TEST(ScoreParts, NothingToBuildAndLinesOfAnotherStaffCount) {
  // Two pages without staves. There is no place to point at, so the problem carries zeros for
  // page, staff and x, and a keep test doesn't turn the failure into an empty score.
  const std::vector<PageNotation> none(2);
  for (const bool is_lenient : {false, true}) {
    const auto failed = is_lenient ? lenient(none) : strict(none);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), (std::vector<PartProblem>{{0, 0, 0, ProblemKind::plain(Tag::NothingToBuild)}}));
  }
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  const auto failed = strict(pages);
  ASSERT_FALSE(failed);
  // Staff 2 is the only staff of the second line, after staves 0 and 1 of the first. The problem
  // concerns the line as a whole, so its x is the staff's left edge and not that of a bar.
  EXPECT_EQ(failed.error(),
            (std::vector<PartProblem>{{0, 2, pages[0].staves[2].x0, ProblemKind::plain(Tag::StaffCountDiffers)}}));

  // A line whose lower staff holds one bar fewer fails the strict build at
  // that staff's first bar; the lenient one brings the staves to one bar
  // pattern first and writes parts of equal length.
  std::vector<PageNotation> uneven(1);
  add_line(uneven[0], 2, {{3, 4}, {3, 4}});
  // Drops the lower staff's second bar, then stretches its first to x 0.9, leaving one bar under
  // the upper staff's two.
  uneven[0].measures.pop_back();
  uneven[0].measures.back().x1 = 0.9f;
  const auto disagree = strict(uneven);
  ASSERT_FALSE(disagree);
  EXPECT_EQ(disagree.error(),
            (std::vector<PartProblem>{{0, 1, uneven[0].measures.back().x0, ProblemKind::plain(Tag::StavesDisagree)}}));
  const auto aligned = lenient(uneven);
  ASSERT_TRUE(aligned);
  ASSERT_EQ(aligned->parts.size(), 2u);
  // Only equality is required. How many bars the staves settle on is left open here.
  EXPECT_EQ(aligned->parts[0].measures.size(), aligned->parts[1].measures.size());
  expect_voices_cover_bars(*aligned, "aligned");
}

TEST(ScoreParts, TiesAcrossAPageTurn) {
  // The last note of page 1 is tied into the first bar of page 2.
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  add_line(pages[1], 1, {{3, 4}, {3, 4}});
  // These references point into the pages' measures, so both lines are added before they are
  // taken.
  MeasureMusic& before = *bar_of(pages[0], 0, 1).music;
  // A tie across the page has to be stated on both sides: the earlier bar lists the note in
  // tied_out, the later one in held. Both name midi 60, which is what lets them match.
  before.tied_out = before.notes;
  MeasureMusic& after = *bar_of(pages[1], 0, 0).music;
  // The held note fills the first quarter of the bar and the new note the remaining 1/2, so the
  // voice covers 3/4. Held notes have heads and steps of their own, parallel to held.
  after.held = {NoteEvent{60, {0, 1}, {1, 4}, 0}};
  after.held_heads = {PagePoint{0, 0}};
  after.written.held_steps = {28};
  after.notes = {NoteEvent{62, {1, 4}, {1, 2}, 0}};
  after.written.steps = {29};
  struct Case {
    const char* what;
    KeepMeasure keep;
    bool tie_written;
  };
  const float x_before = bar_of(pages[0], 0, 1).x0;
  // In the second case the earlier bar becomes a rest, leaving no note to tie from. The held note
  // must still be written at full length, just without its tie stop, or the bar would come up
  // short.
  const Case cases[] = {
      {"both bars written", keep_all, true},
      {"the bar before withheld", [&](const MeasureKey& k) { return !(k.page == 0 && k.x0 == x_before); }, false},
  };
  for (const Case& c : cases) {
    const auto built = build_score_parts(pages, false, c.keep, {});
    ASSERT_TRUE(built) << c.what;
    // Bars are numbered through both pages: m[1] is the last bar of pages[0] and m[2] the first of
    // pages[1].
    const std::vector<PartMeasure>& m = built->parts[0].measures;
    expect_voices_cover_bars(*built, c.what);
    // Checked first because front() on an empty voice is undefined.
    ASSERT_FALSE(m[2].voices[0].empty());
    const BarEvent& held = m[2].voices[0].front();
    ASSERT_EQ(held.notes.size(), 1u) << c.what;
    EXPECT_EQ(held.notes[0].midi, 60) << c.what;
    EXPECT_EQ(held.notes[0].tie_stop, c.tie_written) << c.what;
    if (c.tie_written) {
      EXPECT_TRUE(m[1].voices[0].back().notes[0].tie_start) << c.what;
    }
  }
  // A note held into the first bar has nowhere to come from: the strict
  // build refuses it, the lenient one writes it without a tie.
  std::vector<PageNotation> first(1);
  add_line(first[0], 1, {{3, 4}});
  MeasureMusic& opening = *bar_of(first[0], 0, 0).music;
  opening.held = {NoteEvent{60, {0, 1}, {1, 4}, 0}};
  opening.held_heads = {PagePoint{0, 0}};
  opening.written.held_steps = {28};
  // The bar's own note is moved to start at 1/4, where the held one ends. It is replaced in place,
  // so its single head still matches.
  opening.notes[0] = NoteEvent{62, {1, 4}, {1, 2}, 0};
  opening.written.steps = {29};
  EXPECT_EQ(strict(first).error().front().kind.tag, Tag::TieUnmatched);
  const auto untied = lenient(first);
  ASSERT_TRUE(untied);
  // Dropping the tie counts as an adjustment of the cell, so the caller can tell the bar differs
  // from its reading.
  EXPECT_EQ(untied->adjusted_cells, (std::set<PartCell>{{0, 0}}));
  const BarEvent& opening_held = untied->parts[0].measures[0].voices[0].front();
  ASSERT_EQ(opening_held.notes.size(), 1u);
  EXPECT_EQ(opening_held.notes[0].midi, 60);
  EXPECT_FALSE(opening_held.notes[0].tie_stop);

  // The strict build writes the tie too.
  const auto built = strict(pages);
  ASSERT_TRUE(built);
  EXPECT_TRUE(built->parts[0].measures[1].voices[0].back().notes[0].tie_start);
  EXPECT_TRUE(built->parts[0].measures[2].voices[0].front().notes[0].tie_stop);
}

// The anchor of the note of `staff`'s bar `bar` on page 0.
NoteAnchor anchor(std::vector<PageNotation>& pages, std::size_t staff, std::size_t bar, std::size_t note = 0) {
  // The anchor is copied from the reading itself, by staff, left edge, onset and pitch, so it
  // finds its note exactly. The bar must have been read and hold a note at that index.
  const Measure& m = bar_of(pages[0], staff, bar);
  return NoteAnchor{0, m.staff, m.x0, m.music->notes[note].onset, m.music->notes[note].midi};
}

TEST(ScoreParts, MarksAreWrittenAtTheirNotes) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  PartMarkLists marks;
  marks.slurs = {SlurItem{anchor(pages, 0, 0), anchor(pages, 0, 1), true},
                 // Ends in two parts: no slur.
                 SlurItem{anchor(pages, 0, 0), anchor(pages, 1, 1), false}};
  marks.lyrics = {LyricItem{"la", Syllabic::Begin, false, 1, anchor(pages, 1, 0)}};
  marks.articulations = {ArticulationItem{{"staccato", "accent"}, anchor(pages, 0, 1)},
                         ArticulationItem{{"staccato"}, anchor(pages, 0, 1)}};
  // One note read twice alike keeps its dynamic; one read two ways keeps none.
  marks.dynamics = {DynamicItem{"mf", anchor(pages, 1, 0)}, DynamicItem{"mf", anchor(pages, 1, 0)},
                    DynamicItem{"p", anchor(pages, 1, 1)}, DynamicItem{"f", anchor(pages, 1, 1)}};
  // Starts and ends on the same note, so that note can't carry both marks usefully: the start is
  // expected on the note and the stop at the end of its bar.
  marks.wedges = {WedgeSpan{anchor(pages, 1, 1), anchor(pages, 1, 1), Wedge::Diminuendo, true, false}};
  const auto built = lenient(pages, marks);
  ASSERT_TRUE(built);
  // Taking the first note of the first event is enough, since each bar here holds a single note.
  // The reference returned points into built, which outlives these checks.
  const auto note = [&](std::size_t part, std::size_t bar) -> const musicxml::ChordNote& {
    return built->parts[part].measures[bar].voices[0][0].notes[0];
  };
  // Exactly one slur end is expected, though two slurs begin at this note. The one leading into
  // the other part must leave no trace at either end; the check on part 1, bar 1 covers its far
  // end.
  EXPECT_EQ(note(0, 0).slurs, (std::vector<musicxml::SlurEnd>{{1, 1, 1}}));
  EXPECT_EQ(note(0, 1).slurs, (std::vector<musicxml::SlurEnd>{{0, 1, 1}}));
  EXPECT_TRUE(note(1, 1).slurs.empty());
  EXPECT_EQ(note(1, 0).lyrics, (std::vector<musicxml::LyricMark>{{"la", false, 1, 1}}));
  // Two items reach this note. Their names are merged, with the repeated staccato kept once, and
  // come out in alphabetical order rather than the order given.
  EXPECT_EQ(note(0, 1).articulations, (std::vector<std::string>{"accent", "staccato"}));
  EXPECT_EQ(note(1, 0).dynamic, "mf");
  EXPECT_FALSE(note(1, 1).dynamic);
  EXPECT_EQ(note(1, 1).wedges, (std::vector<WedgeMark>{{"diminuendo", false}}));
  EXPECT_EQ(built->parts[1].measures[1].bar_end_wedges, (std::vector<WedgeMark>{{"stop", false}}));
  EXPECT_TRUE(built->parts[0].measures[1].bar_end_wedges.empty());
}

TEST(ScoreParts, FingeringsOnlyWhenAskedFor) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  Measure& m = bar_of(pages[0], 0, 0);
  m.music->heads[0] = PagePoint{0.2f, 0.11f};
  // Five staff lines enclose four spaces, so a quarter of the staff's height is one space.
  const float space = (pages[0].staves[0].bottom - pages[0].staves[0].top) / 4;
  // One staff space above the head.
  pages[0].fingerings.fingerings = {DetectedFingering{
      FingeringCategory::LeftHand, Rect{0.195f, 0.11f - 1.1f * space, 0.205f, 0.11f - 0.9f * space}, "3", 0}};
  // The detection stays on the page in both rounds, so only the flag decides whether it reaches
  // the note.
  for (const bool asked : {false, true}) {
    const auto built = lenient(pages, {}, asked);
    ASSERT_TRUE(built);
    const musicxml::ChordNote& n = built->parts[0].measures[0].voices[0][0].notes[0];
    const std::vector<musicxml::TechnicalMark> expected = asked ? std::vector<musicxml::TechnicalMark>{{0, "3"}}
                                                                : std::vector<musicxml::TechnicalMark>{};
    EXPECT_EQ(n.technical, expected) << asked;
  }
}

TEST(ScoreParts, TheDoorsOfTheBuild) {
  std::vector<PageNotation> pages = two_pages_of_two_lines();
  // This door returns the problems themselves, so an empty result means success, the reverse of
  // how the strict build's result reads.
  EXPECT_FALSE(build_parts_raw(pages));
  const auto kept = build_parts_strict(pages, true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->parts.size(), 2u);
  // Through this door the result comes without bar sources, whereas build_score_parts fills in 6
  // for the same pages.
  EXPECT_TRUE(kept->bar_sources.empty());
  // No part is named for a transposing instrument.
  EXPECT_TRUE(part_staff_shifts(pages).empty());

  // Staff 1 of pages[1], first bar: bar 4 of part 1 in the score. The problem expected below still
  // names it by page and staff, not by part and bar.
  Measure& unread = bar_of(pages[1], 1, 0);
  unread.music = tl::unexpected(Culprit::Ottava);
  const auto problems = build_parts_raw(pages);
  ASSERT_TRUE(problems);
  EXPECT_EQ(*problems, (std::vector<PartProblem>{{1, 1, unread.x0, ProblemKind::not_read(Culprit::Ottava)}}));
  const auto failed = build_parts_strict(pages, false);
  ASSERT_FALSE(failed);
  // Both doors must agree on the problems, including the culprit that kept the measure from being
  // read.
  EXPECT_EQ(failed.error(), *problems);
}

}  // namespace
}  // namespace tolvarine::score_reader
