// The part builder's passes on small readings: the written context of the
// cells, bar lengths, ties, and what the strict and lenient builds make of
// bars that cannot be written as read.

#include "export_parts/builder/passes.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;
using testing::bar_of;
using Tag = ProblemKind::Tag;

// Runs the builder's passes on small made-up pages and checks the context, lengths and ties they
// settle for each cell, a cell being one part in one bar. Pages become rows, the rows are checked
// and laid out as tables, and the passes work on those tables. The strict build answers a bar it
// cannot write with a list of problems, while the lenient one withholds, pads or adjusts the bar
// and goes on. Many tests run the same pages both ways, so a change to a pass usually has to
// satisfy both answers.
struct Build {
  PartRows rows;
  PartTables tables;
  Result<PassOutcome, std::vector<PartProblem>> outcome = tl::unexpected(std::vector<PartProblem>{});
};

// The keep filter counts only in the lenient build, where an empty one falls back to keeping every
// measure; the strict build gets a null filter. Movement starts come from the caller and are not
// worked out from the pages, so a test on them must compute the set and pass it in.
Build run(const std::vector<PageNotation>& pages, bool lenient, const KeepMeasure& keep = {},
          const std::set<std::pair<std::size_t, std::size_t>>& starts = {}) {
  Build b;
  b.rows = build_part_rows(pages, std::nullopt);
  std::vector<PartProblem> problems = b.rows.problems;
  check_part_rows(b.rows.rows, problems);
  const KeepMeasure keep_all = [](const MeasureKey&) { return true; };
  b.tables = build_part_tables(b.rows.rows, lenient ? (keep ? &keep : &keep_all) : nullptr);
  // Problems in the rows end a lenient build before the passes run. A strict build carries them
  // on, and the passes receive them as the problems found so far.
  if (lenient && !problems.empty()) {
    b.outcome = tl::unexpected(problems);
    return b;
  }
  const PassInput in{pages, b.rows.rows, b.tables, starts, lenient};
  b.outcome = run_build_passes(in, b.tables.withheld, problems);
  return b;
}

// Order and repeats are kept, so comparing the result with a list also checks how many problems
// there are and in which order they come.
std::vector<Tag> tags_of(const std::vector<PartProblem>& problems) {
  std::vector<Tag> tags;
  for (const PartProblem& p : problems) tags.push_back(p.kind.tag);
  return tags;
}

TEST(WrittenContext, TimeSignaturesFromTheWrittenMeter) {
  struct Case {
    WrittenMeter meter;
    Frac read;
    std::optional<MeasureMeter> expected;
    bool symbol;
    bool common = false;
  };
  // Without printed numerals a length is counted in quarters, 1/1 giving 4/4 and 1/2 giving 2/4,
  // or in eighths where quarters do not fit, as in 3/8. A beat of 1/8 turns 3/4 into six eighths,
  // 6/8. A length of 1/3 or a beat of 3/8 gives no time signature. With the time symbol the length
  // read decides: 1/1 gives 2/2 and 2/1 gives 4/2.
  const Case cases[] = {
      {{{1, 1}, std::nullopt, false}, {1, 1}, MeasureMeter{4, 4}, false},
      // The common-time sign C.
      {{{1, 1}, std::nullopt, false, 0, 0, true}, {1, 1}, MeasureMeter{4, 4}, false, true},
      {{{3, 4}, std::nullopt, false}, {3, 4}, MeasureMeter{3, 4}, false},
      {{{1, 2}, std::nullopt, false}, {1, 2}, MeasureMeter{2, 4}, false},
      {{{3, 8}, std::nullopt, false}, {3, 8}, MeasureMeter{3, 8}, false},
      {{{1, 3}, std::nullopt, false}, {1, 3}, std::nullopt, false},
      {{{1, 1}, std::nullopt, true}, {1, 1}, MeasureMeter{2, 2}, true},
      {{{1, 1}, std::nullopt, true}, {2, 1}, MeasureMeter{4, 2}, true},
      {{{3, 4}, Frac{1, 8}, false}, {3, 4}, MeasureMeter{6, 8}, false},
      {{{9, 8}, Frac{1, 8}, false}, {9, 8}, MeasureMeter{9, 8}, false},
      {{{9, 8}, Frac{3, 8}, false}, {9, 8}, std::nullopt, false},
      // Numerals as printed: 2/2 is not 4/4, 3/2 not 6/4, 4/8 not 2/4.
      {{{1, 1}, std::nullopt, false, 2, 2}, {1, 1}, MeasureMeter{2, 2}, false},
      {{{3, 2}, std::nullopt, false, 3, 2}, {3, 2}, MeasureMeter{3, 2}, false},
      {{{1, 2}, std::nullopt, false, 4, 8}, {1, 2}, MeasureMeter{4, 8}, false},
      {{{3, 4}, Frac{1, 8}, false, 6, 8}, {3, 4}, MeasureMeter{6, 8}, false},
      {{{2, 1}, std::nullopt, false, 4, 2}, {2, 1}, MeasureMeter{4, 2}, false},
  };
  for (const Case& c : cases) {
    std::vector<PageNotation> pages(1);
    add_line(pages[0], 1, {c.read, c.read});
    // Replaces the 3/4 that add_line writes by default, in both bars, so that no bar contradicts
    // the case's meter.
    for (Measure& m : pages[0].measures) m.music->written.meter = c.meter;
    const Build b = run(pages, false);
    if (!c.expected) {
      ASSERT_FALSE(b.outcome);
      // Both bars carry the same unusable meter, so only the first problem is looked at and their
      // number is left open.
      EXPECT_EQ(b.outcome.error().front().kind.tag, Tag::NoMeter);
      continue;
    }
    ASSERT_TRUE(b.outcome) << c.meter.len.num << "/" << c.meter.len.den;
    const BarAttributes& a = b.outcome->attributes[0][0];
    EXPECT_EQ(MeasureMeter(a.beats, a.beat_type), *c.expected);
    EXPECT_EQ(a.time_symbol, c.symbol);
    EXPECT_EQ(a.common_time, c.common);
    // Source 0 goes with a meter taken from the written signature; a meter worked out from common
    // bar lengths has source 1, as a later test shows.
    EXPECT_EQ(a.meter_source, 0);
  }
}

TEST(WrittenContext, KeysAndClefsOfEveryCell) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  // The seven entries run from C to B, so the 1 in fourth place is F sharp: G major, one fifth up.
  bar_of(pages[0], 0, 0).music->written.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, 0};
  // An empty bar without a key or clef takes them from the bar before.
  MeasureMusic& empty = *bar_of(pages[0], 0, 1).music;
  // Notes, heads and steps get one entry per note in bar_music, so emptying a bar clears all
  // three.
  empty.notes.clear();
  empty.heads.clear();
  empty.written.steps.clear();
  empty.written.key.reset();
  empty.written.clef.reset();
  // Clef changes in a bar without a clef of its own: F, then G for the next bar.
  MeasureMusic& changes = *bar_of(pages[0], 0, 2).music;
  // With no clef of its own, the bar must take its opening clef from the change at 0.
  changes.written.clef.reset();
  changes.written.clef_changes = {{{0, 1}, {Clef::F, 4}}, {{1, 2}, {Clef::G, 2}}};
  MeasureMusic& last = *bar_of(pages[0], 0, 3).music;
  last.notes.clear();
  last.heads.clear();
  last.written.steps.clear();
  last.written.clef.reset();
  const Build b = run(pages, false);
  ASSERT_TRUE(b.outcome);
  const auto& part = b.outcome->attributes[0];
  EXPECT_TRUE(part[0].has_key);
  EXPECT_EQ(part[0].fifths, 1);
  EXPECT_TRUE(part[1].has_key);  // filled from bar 0
  EXPECT_EQ(part[1].fifths, 1);
  EXPECT_EQ(part[1].clef, (ClefOnLine{Clef::G, 2}));
  EXPECT_EQ(part[2].clef, (ClefOnLine{Clef::F, 4}));
  // The empty last bar takes the clef in force at the end of bar 2, the G set at 1/2, and not the
  // F that bar opened with.
  EXPECT_EQ(part[3].clef, (ClefOnLine{Clef::G, 2}));

  // F sharp with B flat is no key signature.
  bar_of(pages[0], 0, 0).music->written.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, -1};
  // The other bars stay as set above. Only one problem is expected, although bar 1 has no key of
  // its own and had been filled from bar 0.
  const Build bad = run(pages, false);
  ASSERT_FALSE(bad.outcome);
  EXPECT_EQ(tags_of(bad.outcome.error()), std::vector<Tag>{Tag::NoKey});
}

TEST(WrittenContext, MetersFromCommonBarLengthsWithoutATimeSignature) {
  std::vector<PageNotation> pages(1);
  // Seven bars of 3/4 and one of 5/8, none with a time signature. The common length serves the
  // seven, and the odd bar is reported as lacking a meter, not as having a length that does not
  // fit.
  add_line(pages[0], 1, {{3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}, {5, 8}}, std::nullopt);
  Build b = run(pages, false);
  ASSERT_FALSE(b.outcome);
  ASSERT_EQ(b.outcome.error().size(), 1u);
  EXPECT_EQ(b.outcome.error()[0].kind.tag, Tag::NoMeter);
  EXPECT_EQ(b.outcome.error()[0].x, bar_of(pages[0], 0, 7).x0);
  // Length and note duration change together, so that the note still fills its bar exactly.
  bar_of(pages[0], 0, 7).music->length = Frac{3, 4};
  bar_of(pages[0], 0, 7).music->notes[0].dur = Frac{3, 4};
  b = run(pages, false);
  ASSERT_TRUE(b.outcome);
  EXPECT_EQ(b.outcome->attributes[0][7].meter_source, 1);
  EXPECT_EQ(b.outcome->attributes[0][7].beats, 3u);
}

TEST(PartPasses, AnUnreadBarFailsTheStrictBuildAndIsWithheldByTheLenientOne) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  Measure& unread = bar_of(pages[0], 1, 1);
  // The music is either a reading or the culprit that prevented it, and both builds must pass that
  // culprit on unchanged in the reason.
  unread.music = tl::unexpected(Culprit::Tuplet);
  const Build strict = run(pages, false);
  ASSERT_FALSE(strict.outcome);
  EXPECT_EQ(strict.outcome.error(),
            (std::vector<PartProblem>{{0, 1, unread.x0, ProblemKind::not_read(Culprit::Tuplet)}}));

  const Build lenient = run(pages, true);
  ASSERT_TRUE(lenient.outcome);
  // A cell names the part first and then the bar, whereas the reasons below are keyed by the bar
  // alone.
  EXPECT_EQ(lenient.outcome->withheld, (std::set<PartCell>{{1, 1}}));
  EXPECT_EQ(lenient.outcome->reasons,
            (std::map<std::size_t, ProblemKind>{{1, ProblemKind::not_read(Culprit::Tuplet)}}));
  // The withheld cell does not disturb its column: bar 1 keeps the length 3/4.
  EXPECT_EQ(lenient.outcome->columns, (std::vector<Frac>{{3, 4}, {3, 4}, {3, 4}}));
}

TEST(PartPasses, ALenientFailureAlwaysNamesAPlaceAndAReason) {
  // Nothing read and nothing kept: no cell has a written context.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  for (Measure& m : pages[0].measures) m.music = tl::unexpected(Culprit::UnknownGlyph);
  // All four cells fail, yet one problem is expected, placed at the first bar of the top staff.
  const Build b = run(pages, true, [](const MeasureKey&) { return false; });
  ASSERT_FALSE(b.outcome);
  const Measure& first = bar_of(pages[0], 0, 0);
  EXPECT_EQ(b.outcome.error(),
            (std::vector<PartProblem>{{0, 0, first.x0, ProblemKind::not_read(Culprit::UnknownGlyph)}}));

  // A keep that rejects every measure of a clean reading still leaves each
  // cell its own context, and every column part 0's meter but where a short
  // first or last bar keeps its read length.
  const struct {
    std::vector<Frac> read, columns;
  } keeps[] = {
      {{{3, 4}, {1, 4}, {3, 4}}, {{3, 4}, {3, 4}, {3, 4}}},
      {{{1, 4}, {3, 4}, {1, 2}}, {{1, 4}, {3, 4}, {1, 2}}},
  };
  for (const auto& k : keeps) {
    std::vector<PageNotation> clean(1);
    add_line(clean[0], 2, k.read);
    const Build all = run(clean, true, [](const MeasureKey&) { return false; });
    ASSERT_TRUE(all.outcome);
    // Two staves of three bars make six cells, all withheld, and still the build succeeds because
    // every bar was read and has a key, clef and meter.
    EXPECT_EQ(all.outcome->withheld.size(), 6u);
    EXPECT_EQ(all.outcome->columns, k.columns);
  }
}

TEST(BarLengths, ShortBarsThePrintedScoreExplains) {
  using Lines = std::vector<std::vector<Frac>>;  // one staff; the bar lengths of each line
  // A case that lists problems must fail and is checked for their tags only; its other
  // expectations are not looked at.
  struct Case {
    const char* what;
    Lines lines;
    bool lenient;
    std::vector<Tag> problems;  // of the strict build
    std::set<PartCell> withheld;
    std::map<PartCell, Frac> padded;
    std::vector<Frac> columns;
  };
  // Under 3/4 a first or last bar may be short, and two halves around a line break may add up to a
  // full bar, 1/2 + 1/4 = 3/4. A bar that is too long gets no such excuse, even at the end. In mid
  // score the lenient build withholds a long bar but pads a short one, and the column is 3/4
  // either way.
  const std::vector<Case> cases = {
      {"pickup and short last bar", {{{1, 4}, {3, 4}, {1, 2}}}, false, {}, {}, {}, {{1, 4}, {3, 4}, {1, 2}}},
      {"bar split by a line break",
       {{{3, 4}, {1, 2}}, {{1, 4}, {3, 4}}},
       false,
       {},
       {},
       {},
       {{3, 4}, {1, 2}, {1, 4}, {3, 4}}},
      {"too long in mid score, strict", {{{3, 4}, {5, 4}, {3, 4}}}, false, {Tag::LengthDoesNotFit}, {}, {}, {}},
      {"too long in mid score, lenient", {{{3, 4}, {5, 4}, {3, 4}}}, true, {}, {{0, 1}}, {}, {{3, 4}, {3, 4}, {3, 4}}},
      {"too long as the last bar", {{{3, 4}, {3, 4}, {1, 1}}}, false, {Tag::LengthDoesNotFit}, {}, {}, {}},
      {"short in mid score, strict", {{{3, 4}, {3, 8}, {3, 4}}}, false, {Tag::LengthDoesNotFit}, {}, {}, {}},
      {"short in mid score, lenient",
       {{{3, 4}, {3, 8}, {3, 4}}},
       true,
       {},
       {},
       {{{0, 1}, {3, 8}}},
       {{3, 4}, {3, 4}, {3, 4}}},
  };
  for (const Case& c : cases) {
    std::vector<PageNotation> pages(1);
    // Each list becomes a line of one staff, so all lines continue the same single part and its
    // bars are counted on across them.
    for (const auto& line : c.lines) add_line(pages[0], 1, line);
    const Build b = run(pages, c.lenient);
    if (!c.problems.empty()) {
      ASSERT_FALSE(b.outcome) << c.what;
      EXPECT_EQ(tags_of(b.outcome.error()), c.problems) << c.what;
      continue;
    }
    ASSERT_TRUE(b.outcome) << c.what;
    EXPECT_EQ(b.outcome->withheld, c.withheld) << c.what;
    EXPECT_EQ(b.outcome->lengths.padded, c.padded) << c.what;
    EXPECT_EQ(b.outcome->columns, c.columns) << c.what;
  }
}

TEST(BarLengths, ShortBarsAtRepeatsAndUnderEndings) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}, {1, 2}, {1, 4}, {3, 4}});
  const Build plain = run(pages, false);
  ASSERT_FALSE(plain.outcome);
  // The two bars add up to 3/4, but nothing printed between them explains the cut, so each is
  // reported on its own.
  EXPECT_EQ(tags_of(plain.outcome.error()), (std::vector<Tag>{Tag::LengthDoesNotFit, Tag::LengthDoesNotFit}));
  // A repeat bar line after the half bar explains both halves.
  pages[0].form.repeats.push_back(RepeatBar{0, bar_of(pages[0], 0, 1).x1 + 0.005f, true, true});
  // The repeat sits 0.005 to the right of the bar's end, so matching it to the bar line has to
  // allow for a small distance.
  EXPECT_TRUE(run(pages, false).outcome);
  // A volta over most of the half bar explains it, and only it.
  pages[0].form.repeats.clear();
  const Measure& half = bar_of(pages[0], 0, 1);
  // The bar is 0.2 wide, from 0.3 to 0.5, and the volta leaves out only its first 0.01, so it
  // covers about 95 percent.
  pages[0].form.voltas.push_back(VoltaMark{0, half.x0 + 0.01f, half.x1, {1}, true});
  const Build volta = run(pages, false);
  ASSERT_FALSE(volta.outcome);
  EXPECT_EQ(volta.outcome.error().size(), 1u);
  EXPECT_EQ(volta.outcome.error()[0].x, bar_of(pages[0], 0, 2).x0);
}

TEST(BarLengths, AShortBarWhereAMovementStarts) {
  // The second line starts a minuet with a pickup of one beat.
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  add_line(pages[0], 1, {{1, 4}, {3, 4}});
  // Without a movement start the line break does not help: 3/4 before it and 1/4 after it make
  // more than one bar.
  EXPECT_EQ(tags_of(run(pages, false).outcome.error()), std::vector<Tag>{Tag::LengthDoesNotFit});
  pages[0].systems = {SystemCues{0, 0.1f, std::nullopt, false, std::nullopt},
                      SystemCues{1, 0.1f, "Menuetto", false, std::nullopt}};
  // The set holds pairs of page and system. The titled second system is in it; the first, which
  // has no title, is not.
  const auto starts = movement_start_set(pages);
  EXPECT_EQ(starts, (std::set<std::pair<std::size_t, std::size_t>>{{0, 1}}));
  const Build b = run(pages, false, {}, starts);
  ASSERT_TRUE(b.outcome);
  EXPECT_EQ(b.outcome->columns, (std::vector<Frac>{{3, 4}, {3, 4}, {1, 4}, {3, 4}}));
}

TEST(BarLengths, ColumnsAgreeOrAreWithheld) {
  struct Case {
    const char* what;
    std::vector<Frac> parts;  // the read length of the last bar in each part
    bool empty_last;          // the last part's bar 1 holds no note
    bool lenient;
    std::set<PartCell> withheld;
    std::map<PartCell, Frac> fill;
    Frac column = {3, 4};
  };
  // Only bar 1 varies. An empty part takes the column's length even in the strict build, and a
  // short bar is filled when two of three parts agree on a longer one. Two parts that differ have
  // no majority, so both cells are withheld.
  const std::vector<Case> cases = {
      {"empty lower part", {{3, 4}, {1, 2}}, true, false, {}, {{{1, 1}, {3, 4}}}},
      {"majority of three", {{3, 4}, {3, 4}, {1, 2}}, false, true, {}, {{{2, 1}, {3, 4}}}},
      {"two parts disagree", {{3, 4}, {1, 2}}, false, true, {{0, 1}, {1, 1}}, {}},
      // A bar longer than the majority is not cut down to it: the column
      // disagrees and is withheld, and as the last bar it keeps the shorter
      // length its top part read.
      {"a longer bar outvoted", {{1, 2}, {1, 2}, {3, 4}}, false, true, {{0, 1}, {1, 1}, {2, 1}}, {}, {1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<PageNotation> pages(1);
    add_line(pages[0], c.parts.size(), {{3, 4}, {3, 4}});
    for (std::size_t p = 0; p < c.parts.size(); ++p) {
      MeasureMusic& m = *bar_of(pages[0], p, 1).music;
      m.length = c.parts[p];
      m.notes[0].dur = c.parts[p];
      // The commas tie the three clears into one statement, so all of them depend on the
      // condition.
      if (c.empty_last && p + 1 == c.parts.size()) m.notes.clear(), m.heads.clear(), m.written.steps.clear();
    }
    const Build b = run(pages, c.lenient);
    ASSERT_TRUE(b.outcome) << c.what;
    EXPECT_EQ(b.outcome->withheld, c.withheld) << c.what;
    // The map holds the length to reach, not the amount missing: a bar read as 1/2 is listed with
    // 3/4, not 1/4.
    EXPECT_EQ(b.outcome->lengths.fill_target, c.fill) << c.what;
    EXPECT_EQ(b.outcome->columns[1], c.column) << c.what;
  }
}

TEST(PartTies, HeldNotesFindTheirPartnerInThePartsPreviousBar) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> before_voices;  // notes of pitch 62 lasting to the end of bar 0
    std::vector<std::uint8_t> held_voices;    // held notes of pitch 62 in bar 1
    bool matched;
  };
  // A single candidate is enough, and among several the voice decides. A held note in voice 3
  // finds no match between voices 1 and 2, and two held notes cannot share one partner, so neither
  // gets it.
  const Case cases[] = {
      {"one partner", {1}, {1}, true},
      {"the partner of the same voice", {1, 2}, {2}, true},
      {"no partner of that voice", {1, 2}, {3}, false},
      {"one partner for two held notes", {1}, {1, 1}, false},
      {"no partner", {}, {1}, false},
  };
  for (const Case& c : cases) {
    std::vector<PageNotation> pages(1);
    add_line(pages[0], 1, {{3, 4}, {3, 4}});
    MeasureMusic& before = *bar_of(pages[0], 0, 0).music;
    for (std::uint8_t v : c.before_voices) {
      // Starting at 1/2 and lasting 1/4, the note ends at 3/4, exactly at the bar line. It is
      // listed both as a note and as tied out of the bar.
      before.notes.push_back(NoteEvent{62, {1, 2}, {1, 4}, v});
      before.tied_out.push_back(NoteEvent{62, {1, 2}, {1, 4}, v});
    }
    MeasureMusic& after = *bar_of(pages[0], 0, 1).music;
    for (std::uint8_t v : c.held_voices) after.held.push_back(NoteEvent{62, {0, 1}, {1, 4}, v});
    const Build strict = run(pages, false);
    EXPECT_EQ(strict.outcome.has_value(), c.matched) << c.what;
    if (!c.matched) {
      ASSERT_FALSE(strict.outcome.has_value());
      EXPECT_EQ(strict.outcome.error().back().kind.tag, Tag::TieUnmatched) << c.what;
    }
    const Build lenient = run(pages, true);
    ASSERT_TRUE(lenient.outcome) << c.what;
    // An unmatched tie is dropped and the bar marked as adjusted, so the lenient build still
    // succeeds.
    EXPECT_EQ(lenient.outcome->adjusted.contains({0, 1}), !c.matched) << c.what;
    EXPECT_EQ(lenient.outcome->ties.dropped.contains({0, 1}), !c.matched) << c.what;
    // The bar before needs an entry here even when no tie is matched, because the unmatched cases
    // read its flags and expect none set.
    const TieStarts& flags = lenient.outcome->ties.starts.at({0, 0});
    std::size_t set = 0;
    for (bool f : flags.notes) set += f ? 1 : 0;
    // One flag is set for each held note that found its partner; pitch 60, which fills the same
    // bar, must stay unflagged.
    EXPECT_EQ(set, c.matched ? c.held_voices.size() : 0u) << c.what;
  }
}

TEST(PartTies, AHeldNoteInTheFirstBarHasNoPartner) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  bar_of(pages[0], 0, 0).music->held.push_back(NoteEvent{60, {0, 1}, {1, 4}, 0});
  const Build strict = run(pages, false);
  ASSERT_FALSE(strict.outcome);
  EXPECT_EQ(tags_of(strict.outcome.error()), std::vector<Tag>{Tag::TieUnmatched});
  const Build lenient = run(pages, true);
  ASSERT_TRUE(lenient.outcome);
  EXPECT_EQ(lenient.outcome->adjusted, (std::set<PartCell>{{0, 0}}));
  // Unlike an unmatched tie in a later bar, this one marks the bar as adjusted without being
  // listed as dropped.
  EXPECT_TRUE(lenient.outcome->ties.dropped.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
