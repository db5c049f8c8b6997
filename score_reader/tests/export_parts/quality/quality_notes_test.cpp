// The marks the quality pass leaves on the parts: padded cells, metronome
// directions, movement starts and breaks, and the notes of every bar under
// each policy, with the running "?" numbers and red notes.

#include "tolvarine/score_reader/export_parts/quality/quality_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "export_parts/export_test_support.hpp"
#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/line_report.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::read_bar;
using export_fixtures::system_cue;
using musicxml::ChordNote;
using Policy = ShortfallPolicy;

// Left edge of a bar on its page: 0.1, 0.3, 0.5, 0.7, then again from 0.1. Bar 5 stands at 0.3 on
// the second page.
float bar_x(std::size_t bar) { return 0.1f + 0.2f * static_cast<float>(bar % 4); }

// `part_count` staves on one system per page, four bars per page; every
// measure read and trusted, every bar numbered from 1.
struct Grid {
  ScoreParts parts;
  ExportScore score;

  // Enters every measure under one key in the page, the confidences, the bar index and the bar
  // sources. A test that changes one of these by hand has to keep the others in step.
  Grid(std::size_t part_count, std::size_t bar_count) {
    // Rounds up, so five bars need (5 + 3) / 4 = 2 pages.
    const std::size_t page_count = (bar_count + 3) / 4;
    for (std::size_t pg = 0; pg < page_count; ++pg) {
      PageNotation page;
      for (std::size_t p = 0; p < part_count; ++p) {
        // Staves start at 0.2 and lie 0.1 apart, which leaves room above the first for tests that
        // add a line there.
        const float top = 0.2f + 0.1f * static_cast<float>(p);
        page.staves.push_back(Staff{top, top + 0.04f, 0.1f, 0.9f, 0, {}});
      }
      // MuseScore is the starting point because tests below rely on it for metronome marks and
      // movement breaks; those about other engravers overwrite it.
      page.slur_engraver = Engraver::MuseScore;
      score.pages.push_back(std::move(page));
    }
    parts.parts.resize(part_count);
    for (std::size_t b = 0; b < bar_count; ++b) {
      std::vector<MeasureKey> keys;
      for (std::size_t p = 0; p < part_count; ++p) {
        const MeasureKey k{b / 4, p, bar_x(b)};
        score.pages[k.page].measures.push_back(read_bar(p, k.x0, k.x0 + 0.2f));
        score.confidence[k] = 100;
        score.bar_index[k] = b;
        keys.push_back(k);
        parts.parts[p].measures.emplace_back().number = b + 1;
      }
      // Has to come before `keys` is moved away two lines down.
      score.bar_keys.push_back(keys.front());
      score.verdicts.push_back(100);
      parts.bar_sources.push_back(std::move(keys));
    }
  }

  const PartMeasure& first(std::size_t bar) const { return parts.parts.front().measures[bar]; }
  const std::vector<std::string>& notes(std::size_t bar) const { return first(bar).quality_notes; }
  // Cells are stored as {part, bar}. Listing the bar and listing its cells are separate entries,
  // and the note's wording depends on how many parts the cells cover.
  void withhold(std::size_t bar, std::initializer_list<std::size_t> cells) {
    parts.withheld_bars.push_back(bar);
    for (std::size_t p : cells) parts.withheld_cells.insert({p, bar});
  }
  // The note carries a chord symbol and nothing else, enough for the score to count as having
  // chords.
  void chord_on(std::size_t part, std::size_t bar) {
    ChordNote n;
    n.chord = ChordRead{};
    add_note(part, bar, n);
  }
  // Each call opens a new voice holding a single event with this one note.
  void add_note(std::size_t part, std::size_t bar, const ChordNote& n) {
    BarEvent e;
    e.notes = {n};
    parts.parts[part].measures[bar].voices.push_back({e});
  }
};

TEST(QualityNotes, TheNoteOfABar) {
  // The case is applied to bar 1, and bar 0 stays verified as a control. With cells withheld in 3
  // of 3 parts the note speaks of a rest, with 1 of 3 or none recorded it says "on some staves". A
  // withheld bar gets this note alone, without a second one about its verdict of 0.
  const struct {
    const char* name;
    Policy policy;
    std::uint8_t verdict;
    bool withheld;
    std::vector<std::size_t> withheld_cells;  // of the three parts
    bool padded;
    std::vector<std::string> notes;
  } cases[] = {
      {"withheld in all parts",
       Policy::FlagAndAnnotate,
       0,
       true,
       {0, 1, 2},
       false,
       {"unverified bar withheld, written as a rest"}},
      {"withheld in one of three",
       Policy::FlagAndAnnotate,
       0,
       true,
       {1},
       false,
       {"unverified bar withheld on some staves, written as rests"}},
      {"withheld without cells",
       Policy::FlagAndAnnotate,
       0,
       true,
       {},
       false,
       {"unverified bar withheld on some staves, written as rests"}},
      {"nothing read", Policy::IFeelLucky, 0, true, {0, 1, 2}, false, {"nothing read, written as a rest"}},
      {"nothing read on some",
       Policy::IFeelLucky,
       0,
       true,
       {0},
       false,
       {"nothing read on some staves, written as rests"}},
      {"padded",
       Policy::FlagAndAnnotate,
       90,
       false,
       {},
       true,
       {"bar read short, padded with rests to fill the meter (90% tier)"}},
      {"padded, lucky", Policy::IFeelLucky, 90, false, {}, true, {"read short, padded with rests"}},
      {"unverified", Policy::FlagAndAnnotate, 80, false, {}, false, {"unverified reading (80% tier)"}},
      {"unverified, lucky", Policy::IFeelLucky, 80, false, {}, false, {"reading not checked"}},
      {"verified", Policy::FlagAndAnnotate, 100, false, {}, false, {}},
      {"verified, lucky", Policy::IFeelLucky, 100, false, {}, false, {}},
      {"strict: no notes", Policy::StrictReject, 80, true, {0, 1, 2}, true, {}},
  };
  for (const auto& c : cases) {
    Grid g(3, 2);
    g.score.verdicts[1] = c.verdict;
    if (c.withheld) g.parts.withheld_bars.push_back(1);
    for (std::size_t p : c.withheld_cells) g.parts.withheld_cells.insert({p, 1});
    // The padded cell is the third part's, while the note is looked for on the first part.
    if (c.padded) g.score.padded_bars[g.parts.bar_sources[1][2]] = {3, 4};
    apply_quality_notes(g.parts, g.score, c.policy);
    EXPECT_EQ(g.notes(1), c.notes) << c.name;
    EXPECT_TRUE(g.notes(0).empty()) << c.name;
    // The flag follows the policy alone: it is set under "I Feel Lucky" even where the bar is
    // verified and has no note.
    EXPECT_EQ(g.parts.flagged, c.policy == Policy::IFeelLucky) << c.name;
  }
}

TEST(QualityNotes, PaddedCellsAreMarkedFromWhereTheirNotesEnd) {
  Grid g(2, 2);
  // Part 1 is padded in bar 0 and part 0 in bar 1, so a mix-up of part and bar would show in the
  // checks.
  g.score.padded_bars[g.parts.bar_sources[0][1]] = {3, 4};
  g.score.padded_bars[g.parts.bar_sources[1][0]] = {1, 2};
  g.withhold(1, {0});                                     // the padded cell is withheld: a rest, nothing marked
  g.parts.parts[0].measures[0].marked_from = Frac{1, 4};  // a stale mark goes
  // Both policies run over the same parts in turn. The marks must come out the same the second
  // time, and they are set under the strict policy too, which leaves no notes.
  for (Policy policy : {Policy::StrictReject, Policy::FlagAndAnnotate}) {
    apply_quality_notes(g.parts, g.score, policy);
    EXPECT_EQ(g.parts.parts[0].measures[0].marked_from, std::nullopt);
    EXPECT_EQ(g.parts.parts[1].measures[0].marked_from, (Frac{3, 4}));
    EXPECT_EQ(g.parts.parts[0].measures[1].marked_from, std::nullopt);
  }
  // The bar of the padded cell counts as short even though its first part is not.
  g.score.verdicts[0] = 90;
  // The percentage in the note is the bar's verdict, 90 here.
  apply_quality_notes(g.parts, g.score, Policy::FlagAndAnnotate);
  EXPECT_EQ(g.notes(0), std::vector<std::string>{"bar read short, padded with rests to fill the meter (90% tier)"});
}

TEST(QualityNotes, FlaggedBarsAreNumberedAndDrawnRed) {
  // Bars: verified; unverified; verified; withheld; verified with a mark.
  Grid g(2, 5);
  g.score.verdicts = {100, 90, 100, 0, 100};
  g.withhold(3, {0, 1});
  // The mark is keyed to the second part's measure. Its words must still appear on the first part,
  // since a bar's notes are gathered there.
  g.score.marks = {{g.parts.bar_sources[4][1], "read with your symbol override"}};
  apply_quality_notes(g.parts, g.score, Policy::FlagAndAnnotate);
  // The words go on the first part only, with the program's name in front. The list in
  // `quality_notes` has no such prefix.
  const std::optional<std::string> words[] = {std::nullopt, "Tolvarine: unverified reading (90% tier)", std::nullopt,
                                              "Tolvarine: unverified bar withheld, written as a rest",
                                              "Tolvarine: read with your symbol override"};
  // The number counts the bars that have something to tell, not the bars of the score: bars 1, 3
  // and 4 become 1, 2 and 3. Unlike the words, it is set in both parts.
  const std::optional<std::uint32_t> rehearsal[] = {std::nullopt, 1, std::nullopt, 2, 3};
  // Red follows the verdict. Bar 4 is numbered for its mark but was verified at 100, so its notes
  // stay as they are.
  const bool red[] = {false, true, false, true, false};
  for (std::size_t b = 0; b < 5; ++b) {
    EXPECT_EQ(g.first(b).words, words[b]) << b;
    EXPECT_EQ(g.parts.parts[1].measures[b].words, std::nullopt) << b;
    for (const ExportPart& part : g.parts.parts) {
      EXPECT_EQ(part.measures[b].rehearsal, rehearsal[b]) << b;
      EXPECT_EQ(part.measures[b].red_notes, red[b]) << b;
    }
  }
  EXPECT_FALSE(g.parts.flagged);
  // "I Feel Lucky" only lists the notes.
  Grid lucky(2, 5);
  // The verdicts are taken over but not the marks; what is compared is how the two policies show
  // the same doubts.
  lucky.score.verdicts = g.score.verdicts;
  lucky.withhold(3, {0, 1});
  apply_quality_notes(lucky.parts, lucky.score, Policy::IFeelLucky);
  EXPECT_TRUE(lucky.parts.flagged);
  EXPECT_EQ(lucky.notes(1), std::vector<std::string>{"reading not checked"});
  for (const ExportPart& part : lucky.parts.parts)
    for (const PartMeasure& m : part.measures) {
      EXPECT_EQ(m.words, std::nullopt);
      EXPECT_EQ(m.rehearsal, std::nullopt);
      EXPECT_FALSE(m.red_notes);
    }
}

TEST(QualityNotes, TheFirstBarCarriesTheNotesOnTheWholeScore) {
  for (Policy policy : {Policy::FlagAndAnnotate, Policy::IFeelLucky}) {
    Grid g(3, 2);
    g.score.verdicts[0] = 80;
    // The second mark names a page that does not exist. It belongs to no bar and must vanish
    // without a trace in the notes.
    g.score.marks = {{g.parts.bar_sources[0][0], "possible movement start"}, {{9, 0, 0.5f}, "a mark of no bar"}};
    // A line of one staff and one bar above the first bar's staff.
    g.score.pages[0].staves.push_back(Staff{0.05f, 0.09f, 0.1f, 0.9f, 1, {}});
    // The numbers are page 0, staff 3, one staff and one bar. Staff 3 is the one just added at
    // 0.05, above the first bar's staff at 0.2, so the line comes before bar 0.
    g.score.left_out_lines = {{0, 3, 1, 1, 0.1f}};
    g.parts.parts[1].name = "Clarinet";
    // Two parts share the unknown transposition, one with a name and one without. Each gets its
    // own note, in part order.
    g.parts.parts[1].transposition.state = 2;
    g.parts.parts[2].transposition.state = 2;
    // Chord and drum note both stand in bar 1, but what they cause is told on bar 0, because these
    // notes concern the whole score.
    g.chord_on(2, 1);
    ChordNote drum;
    drum.display = 3;
    g.add_note(1, 1, drum);
    g.parts.parts[0].measures[0].ending = std::vector<std::uint8_t>{1};
    apply_quality_notes(g.parts, g.score, policy);
    const bool lucky = policy == Policy::IFeelLucky;
    // The order is fixed: the bar's own reading, its marks, the line left out, then
    // transpositions, chords, drums and the ending.
    EXPECT_EQ(g.notes(0), (std::vector<std::string>{
                              lucky ? "reading not checked" : "unverified reading (80% tier)",
                              "possible movement start",
                              "a line of 1 staff left out before this bar (page 1, 1 bar): no part matches it",
                              "instrument transposition unknown (Clarinet), pitches as written",
                              "instrument transposition unknown (unnamed), pitches as written",
                              lucky ? "chord symbols read, not checked" : "chord symbols read, not checked (in amber)",
                              "drum instruments not identified (Clarinet): notes at their printed places, played "
                              "as a snare",
                              "ending 1 read here, not written (under the precision bar)",
                          }));
    EXPECT_TRUE(g.notes(1).empty());
    // The colour is set on every measure of every part, also where no chord stands, and only when
    // bars are annotated.
    for (const ExportPart& part : g.parts.parts)
      for (const PartMeasure& m : part.measures) EXPECT_EQ(m.amber_chords, !lucky);
  }
  // Under "Strict Reject" nothing is told and nothing drawn amber.
  Grid strict(1, 1);
  // A chord is present, so silence here comes from the policy and not from a lack of anything to
  // tell.
  strict.chord_on(0, 0);
  apply_quality_notes(strict.parts, strict.score, Policy::StrictReject);
  EXPECT_TRUE(strict.notes(0).empty());
  EXPECT_FALSE(strict.first(0).amber_chords);
}

TEST(QualityNotes, AnEndingNotWrittenIsToldOnItsFirstBar) {
  using Endings = std::vector<std::uint8_t>;
  const struct {
    const char* name;
    // An empty list of numbers is different from no ending at all, though neither has anything to
    // tell.
    std::vector<std::optional<Endings>> endings;  // bars 0..3
    // May be shorter than four bars; those beyond its end have no bracket written.
    std::vector<bool> starts;                     // its bracket written
    // A run of bars with equal numbers is told once, at its first bar. With 1, 1, 2, 2 the numbers
    // change at bar 2, so bars 0 and 2 are told. Where the bracket is written at the run's start,
    // the later bars of the run stay silent as well.
    std::map<std::size_t, std::string> told;      // bar -> the numbers told
  } cases[] = {
      {"a volta over three bars", {std::nullopt, Endings{1}, Endings{1}, Endings{1}}, {}, {{1, "1"}}},
      {"one bar, two passes", {Endings{1, 2}, std::nullopt, std::nullopt, std::nullopt}, {}, {{0, "1, 2"}}},
      {"first and second endings", {Endings{1}, Endings{1}, Endings{2}, Endings{2}}, {}, {{0, "1"}, {2, "2"}}},
      {"its bracket written", {std::nullopt, Endings{1}, Endings{1}, std::nullopt}, {false, true}, {}},
      {"no numbers", {Endings{}, std::nullopt, std::nullopt, std::nullopt}, {}, {}},
  };
  for (const auto& c : cases) {
    Grid g(1, 4);
    for (std::size_t b = 0; b < 4; ++b) {
      g.parts.parts[0].measures[b].ending = c.endings[b];
      if (b < c.starts.size() && c.starts[b]) g.parts.parts[0].measures[b].ending_start = "1";
    }
    apply_quality_notes(g.parts, g.score, Policy::FlagAndAnnotate);
    for (std::size_t b = 0; b < 4; ++b) {
      const auto told = c.told.find(b);
      // A bar not in the table must have no note, which catches an ending told again in the middle
      // of its run.
      if (told == c.told.end()) EXPECT_TRUE(g.notes(b).empty()) << c.name << " bar " << b;
      else
        EXPECT_EQ(g.notes(b), std::vector<std::string>{"ending " + told->second +
                                                       " read here, not written (under the precision bar)"})
            << c.name << " bar " << b;
    }
  }
}

TEST(QualityNotes, LeftOutLines) {
  // Pages are counted from 0 in the data and from 1 in the text: page 2 becomes "page 3". Staves
  // and bars each choose singular or plural on their own, as in 2 staves and 1 bar.
  const struct {
    LeftOutLine line;
    bool after;
    std::string text;
  } texts[] = {
      {{0, 0, 1, 1, 0.1f}, false, "a line of 1 staff left out before this bar (page 1, 1 bar): no part matches it"},
      {{2, 4, 2, 4, 0.1f}, true, "a line of 2 staves left out after this bar (page 3, 4 bars): no part matches it"},
      {{9, 0, 12, 30, 0.1f},
       false,
       "a line of 12 staves left out before this bar (page 10, 30 bars): no part matches it"},
  };
  for (const auto& t : texts) EXPECT_EQ(left_out_line_note(t.line, t.after), t.text);

  // Eight bars on two pages; page 1 also holds a line above its system, and
  // page 1 two lines below it.
  Grid g(1, 8);
  // The grid has one part, so page 1 starts with staff 0 at 0.2 and the staves added here become
  // 1, 2 and 3.
  auto& staves = g.score.pages[1].staves;
  staves.push_back(Staff{0.05f, 0.09f, 0.1f, 0.9f, 1, {}});  // staff 1, above
  staves.push_back(Staff{0.6f, 0.64f, 0.1f, 0.9f, 2, {}});   // staff 2, below
  staves.push_back(Staff{0.7f, 0.74f, 0.1f, 0.9f, 3, {}});   // staff 3, below
  const std::vector<LeftOutLine> lines = {
      {1, 2, 2, 4, 0.1f}, {1, 1, 1, 3, 0.1f}, {0, 7, 1, 1, 0.1f}, {1, 3, 1, 2, 0.1f}};
  // The line on a staff page 0 does not have counts with top 0: before bar 0.
  EXPECT_EQ(left_out_places(lines, g.score.bar_keys, g.score.pages),
            (std::vector<LeftOutPlace>{
                {false, 8, lines[0]}, {true, 4, lines[1]}, {true, 0, lines[2]}, {false, 8, lines[3]}}));
  // Both lines below the last system have 8 as their place, one past the last bar. There is no bar
  // 8 to carry them, so they are told on bar 7 with the word "after".
  g.score.left_out_lines = lines;
  apply_quality_notes(g.parts, g.score, Policy::IFeelLucky);
  EXPECT_EQ(g.notes(0),
            std::vector<std::string>{"a line of 1 staff left out before this bar (page 1, 1 bar): no part matches it"});
  // Above the first system of page 2: before its first bar, not after the last of page 1.
  EXPECT_TRUE(g.notes(3).empty());
  EXPECT_EQ(g.notes(4), std::vector<std::string>{
                            "a line of 1 staff left out before this bar (page 2, 3 bars): no part matches it"});
  // Two lines at one place keep the order in which they were listed, here staff 2's before staff
  // 3's.
  EXPECT_EQ(g.notes(7), (std::vector<std::string>{
                            "a line of 2 staves left out after this bar (page 2, 4 bars): no part matches it",
                            "a line of 1 staff left out after this bar (page 2, 2 bars): no part matches it"}));
}

TEST(QualityNotes, TheLineAnEngraverPrintedWithOneOfTwoLikeStaves) {
  // LilyPond leaves out the resting lower staff of the second line; both
  // parts are unnamed treble staves, so either could be the one shown.
  ExportScore score;
  score.pages = testing::read_fixture_pages("parts/ly_left_out.pdf");
  score.left_out_lines = line_layout_report(score.pages).left_out_lines;
  // The parts built below have four bars, and the left-out line's two are not among them. Its
  // place falls between the second and the third.
  ASSERT_EQ(score.left_out_lines.size(), 1u);
  ScoreParts parts;
  parts.bar_sources = export_fixtures::built_bar_sources(score.pages, true);
  ASSERT_EQ(parts.bar_sources.size(), 4u);
  parts.parts.resize(2);
  for (std::size_t b = 0; b < 4; ++b) {
    // Only what the notes read is filled in by hand: keys, verdicts and numbered measures. The
    // verdicts of 100 make the left-out line the one thing to tell.
    score.bar_keys.push_back(parts.bar_sources[b].front());
    score.verdicts.push_back(100);
    for (ExportPart& part : parts.parts) part.measures.emplace_back().number = b + 1;
  }
  apply_quality_notes(parts, score, Policy::FlagAndAnnotate);
  for (std::size_t b : {0, 1, 3}) EXPECT_TRUE(parts.parts[0].measures[b].quality_notes.empty()) << b;
  const std::string note = "a line of 1 staff left out before this bar (page 1, 2 bars): no part matches it";
  EXPECT_EQ(parts.parts[0].measures[2].quality_notes, std::vector<std::string>{note});
  EXPECT_EQ(parts.parts[0].measures[2].words, "Tolvarine: " + note);
  // The number appears in the second part too, although the words stand in the first.
  EXPECT_EQ(parts.parts[1].measures[2].rehearsal, 1u);
  EXPECT_FALSE(parts.parts[1].measures[2].red_notes);  // its own bars are verified
}

TEST(QualityNotes, MetronomeMarksOfMuseScoreAndDorico) {
  const MetronomeRead quarter{SharedText::literal("quarter"), 0, 72};
  const struct {
    const char* name;
    Engraver engraver;
    TempoMark mark;
    bool withheld;
    // The checks run over bars 0 to 3, so 9 matches none of them and every bar must then be empty.
    std::size_t bar;             // where the direction goes in the mark's part, 9 for nowhere
    bool opening_space = false;  // the staff starts with an empty bar before bar 1 (clef and key)
  } cases[] = {
      {"MuseScore, in bar 1", Engraver::MuseScore, {0, 0.35f, "Andante", quarter}, false, 1},
      {"on the second staff", Engraver::MuseScore, {1, 0.35f, "", quarter}, false, 1},
      {"Dorico, past the last bar: the staff's last bar", Engraver::Dorico, {0, 0.95f, "", quarter}, false, 3},
      {"Sibelius", Engraver::Sibelius, {0, 0.35f, "", quarter}, false, 9},
      {"no metronome value", Engraver::MuseScore, {0, 0.35f, "Andante", std::nullopt}, false, 9},
      {"a withheld cell", Engraver::MuseScore, {0, 0.35f, "", quarter}, true, 9},
      {"over the clef, before the staff's first bar line",
       Engraver::MuseScore,
       {0, 0.07f, "", quarter},
       false,
       0,
       true},
  };
  for (const auto& c : cases) {
    Grid g(2, 4);
    if (c.opening_space) {
      // Bar 1 opens at a bar line after the clef and key: the reader's empty
      // bar from the staff's start up to it is no bar of the part.
      PageNotation& page = g.score.pages[0];
      // The staff now begins at 0.05 while bar 0 still begins at 0.1. The mark at 0.07 lies
      // between the two.
      page.staves[0].x0 = 0.05f;
      Measure space;
      space.staff = 0, space.x0 = 0.05f, space.x1 = 0.1f;
      space.music = unexpected(Culprit::Empty);
      // Put first, as the leftmost bar of the staff. It has no entry in the bar sources, so a mark
      // over it has to go to the next real bar, bar 0.
      page.measures.insert(page.measures.begin(), space);
    }
    g.score.pages[0].slur_engraver = c.engraver;
    g.score.pages[0].tempos = {c.mark};
    // Withholds bar 1 in part 0 alone, the very cell under the mark at 0.35.
    if (c.withheld) g.withhold(1, {0});
    // Directions are placed under the strict policy as well, although it writes no notes.
    apply_quality_notes(g.parts, g.score, Policy::StrictReject);
    for (std::size_t p = 0; p < 2; ++p)
      for (std::size_t b = 0; b < 4; ++b) {
        const auto& got = g.parts.parts[p].measures[b].directions;
        // The direction goes to the part on the mark's staff, and its text is empty even where the
        // mark read "Andante". With bars 0.2 wide from 0.1, x 0.35 falls in bar 1; x 0.95 is past
        // the last edge at 0.9 and goes to bar 3.
        if (p == c.mark.staff && b == c.bar)
          EXPECT_EQ(got, (std::vector<TempoDirection>{{"", c.mark.metronome, p, c.mark.x}})) << c.name;
        else EXPECT_TRUE(got.empty()) << c.name << " part " << p << " bar " << b;
      }
  }
}

TEST(QualityNotes, MovementBreaksBeginANewPage) {
  // Page 0: "Sonata" over the first system, a final bar ending the second;
  // page 1: "Menuetto" over its only system (a heading after a final bar).
  Grid g(2, 8);
  // Splits page 0 into two systems of one staff each, so that the final bar can belong to the
  // second while "Sonata" stands over the first.
  g.score.pages[0].staves[1].system = 1;
  g.score.pages[0].systems = {system_cue(0, "Sonata"), system_cue(1, std::nullopt, true)};
  g.score.pages[1].systems = {system_cue(0, "Menuetto")};
  // A system break already stands where the movement begins. The page break must replace it, not
  // join it.
  for (ExportPart& part : g.parts.parts) part.measures[4].new_system = true;
  // An old heading must give way to the one read from the page.
  g.parts.parts[0].measures[4].heading = "stale";
  apply_quality_notes(g.parts, g.score, Policy::StrictReject);
  for (const ExportPart& part : g.parts.parts)
    for (std::size_t b = 0; b < 8; ++b) {
      // Bar 4 is the first on page 1, four bars to a page. "Sonata" over the very first system
      // starts no new movement at bar 0; it becomes the title instead.
      EXPECT_EQ(part.measures[b].new_page, b == 4) << b;
      EXPECT_FALSE(part.measures[b].new_system) << b;
      EXPECT_EQ(part.measures[b].movement_start, b == 4) << b;
    }
  EXPECT_EQ(g.first(4).heading, "Menuetto");
  // The breaks are set in both parts, but the heading is carried by the first.
  EXPECT_EQ(g.parts.parts[1].measures[4].heading, std::nullopt);
  EXPECT_EQ(g.parts.movement_title, "Sonata");

  // On a page engraved by Sibelius the start is marked but breaks nothing.
  Grid sibelius(2, 8);
  sibelius.score.pages = g.score.pages;
  // Only the page where the movement begins is changed; page 0 keeps MuseScore. Without a break
  // there is no heading and no movement title either, although "Sonata" is still on page 0.
  sibelius.score.pages[1].slur_engraver = Engraver::Sibelius;
  apply_quality_notes(sibelius.parts, sibelius.score, Policy::StrictReject);
  EXPECT_TRUE(sibelius.first(4).movement_start);
  EXPECT_FALSE(sibelius.first(4).new_page);
  EXPECT_EQ(sibelius.first(4).heading, std::nullopt);
  EXPECT_EQ(sibelius.parts.movement_title, std::nullopt);
}

// Bar 1 has no notes and bar 3 is withheld, so both are missing from the report. The withheld list
// holds bar numbers, not positions: 3 means the bar at index 2. An entry gives the notes, the
// index and the number, as in 1 and 2 for the second bar.
TEST(QualityNotes, TheReportLeavesOutWithheldAndQuietBars) {
  std::vector<PartMeasure> bars(4);
  for (std::size_t i = 0; i < 4; ++i) bars[i].number = i + 1;
  bars[1].quality_notes = {"reading not checked"};
  bars[2].quality_notes = {"nothing read, written as a rest"};
  bars[3].quality_notes = {"reading not checked", "possible movement start"};
  EXPECT_EQ(report_bars(bars, std::vector<std::uint64_t>{3}),
            (std::vector<QualityReportEntry>{{{"reading not checked"}, 1, 2},
                                             {{"reading not checked", "possible movement start"}, 3, 4}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
