// Rests for the staves of a beam shared by two staves, and for a staff whose
// voice is drawn on the other staff of a piano for part of a bar.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "notation_test_support.hpp"
#include "scene/cross_staff_repair.hpp"
#include "scene/staff_change_rests.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

CrossStaffNote note(std::uint64_t staff, float x, float y, Frac dur = {1, 8}) {
  return {staff, dur, {x - 3, 6, y, 8, 0, GlyphSymbol::head_of(HeadKind::Black)}};
}

TEST(CrossStaffRepair, EngravedGrandStavesGiveARestForEveryNoteOfTheOtherStaff) {
  // ly_cross and ms_cross: two beams of a'8 c8 c''8 e8, the a' and c'' on
  // the upper staff, the c and e on the lower.
  for (const char* fixture : {"ly_cross.pdf", "ms_cross.pdf"}) {
    SCOPED_TRACE(fixture);
    const auto page = testing::engraved_page(fixture);
    std::vector<StaffLines> staves;
    for (const StaffGeometry& g : page.staves) staves.push_back({g.top, g.bottom, g.x0, g.x1, g.space, 5});
    ASSERT_EQ(staves.size(), 2u);
    const auto groups = find_cross_staff_beams(page.symbols, staves, {0, 0}, page.strokes, page.beams, false);
    ASSERT_EQ(groups.size(), 2u);
    for (const auto& g : groups) {
      const std::vector<StaffSymbol> lower = value_items_for_other_staves(g, 1);
      ASSERT_EQ(lower.size(), 2u);
      const float lower_y = (g[1].head.y + g[3].head.y) / 2;
      for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(lower[k].symbol, GlyphSymbol::rest_of(RestKind::Eighth));
        EXPECT_FLOAT_EQ(lower[k].x, g[2 * k].head.x);
        EXPECT_FLOAT_EQ(lower[k].y, lower_y);
      }
      EXPECT_EQ(value_items_for_other_staves(g, 0).size(), 2u);
    }
  }
}

Measure refused(float x0, float x1, Culprit c = Culprit::DoesNotFill) {
  Measure m;
  m.x0 = x0;
  m.x1 = x1;
  m.music = unexpected(c);
  return m;
}

TEST(CrossStaffRepair, TheGroupsBarIsTheFirstRefusedBarHoldingAllItsNotes) {
  const std::vector<CrossStaffNote> group = {note(0, 120, 100), note(1, 140, 200), note(0, 160, 100),
                                             note(1, 180, 200)};
  const std::vector<Measure> bars = {refused(0.1f, 0.2f), refused(0.2f, 0.3f, Culprit::Tuplet), refused(0.2f, 0.5f),
                                     refused(0.2f, 0.5f)};
  struct Case {
    const char* name;
    std::vector<CrossStaffNote> group;
    std::uint64_t staff;
    std::uint32_t kind;
    std::optional<std::size_t> bar;
  };
  std::vector<CrossStaffNote> dotted = group;
  dotted[0].dur = {1, 4};  // 5/8 in all
  std::vector<CrossStaffNote> three = group;
  three.pop_back();  // 3/8: three times an eighth
  const Case cases[] = {
      {"four eighths", group, 1, 2, 2},
      {"no note on the staff", group, 4, 2, std::nullopt},
      {"five eighths", dotted, 1, 2, std::nullopt},
      {"three eighths, plain state", three, 1, 2, std::nullopt},
      {"three eighths, incoming state of kind 1", three, 1, 1, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(cross_staff_bar(c.group, c.staff, c.kind, bars, 400), c.bar) << c.name;
  EXPECT_EQ(cross_staff_bar(group, 1, 2, {}, 400), std::nullopt);
  // Three eighths beamed across a whole bar of 3/8.
  std::vector<Measure> of_three = bars;
  for (Measure& m : of_three) m.expected = Frac{3, 8};
  EXPECT_EQ(cross_staff_bar(three, 1, 2, of_three, 400), 2u);
  // A tuplet's number over the group counted the notes of one staff only.
  const std::vector<Measure> tuplet = {refused(0.1f, 0.2f), refused(0.2f, 0.5f, Culprit::Tuplet)};
  EXPECT_EQ(cross_staff_bar(group, 0, 2, tuplet, 400), 1u);
}

TupletMark triplet_number(float cx) {
  TupletMark t;
  t.cx = t.x0 = t.x1 = cx;
  t.n = 3;
  t.m = 2;
  t.known_ratio = 3;
  return t;
}

TEST(CrossStaffRepair, TupletNumbersOverAGroupTimeItsNotesOnBothStaves) {
  // Two triplets of eighths under one beam (abcm2ps, numbers by the upper
  // staff): e'' c'' on the upper staff, g e on the lower, c' e' on the upper.
  const std::vector<CrossStaffNote> group = {note(0, 100, 100), note(0, 120, 100), note(1, 140, 200),
                                             note(1, 160, 200), note(0, 180, 100), note(0, 200, 100)};
  struct Case {
    const char* name;
    std::vector<TupletMark> marks;
    std::vector<std::size_t> mark_staff;
    bool timed;
  };
  const Case cases[] = {
      {"a number over each three", {triplet_number(120), triplet_number(180)}, {0, 0}, true},
      {"the lower staff's numbers", {triplet_number(120), triplet_number(180)}, {1, 1}, true},
      {"one number for six notes", {triplet_number(150)}, {0}, false},
      {"a number of another staff", {triplet_number(120), triplet_number(180)}, {0, 2}, false},
      {"a number beyond the group", {triplet_number(120), triplet_number(260)}, {0, 0}, false},
      {"both numbers over the first three", {triplet_number(100), triplet_number(110)}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CrossStaffNote> timed = group;
    std::vector<TupletMark> marks = c.marks;
    std::vector<std::size_t> staff = c.mark_staff;
    ASSERT_EQ(time_cross_staff_tuplets(timed, marks, staff, 1, 10), c.timed);
    if (!c.timed) continue;
    for (const CrossStaffNote& n : timed) EXPECT_TRUE(frac_ops::same(n.dur, Frac{1, 12}));
    EXPECT_EQ(staff, (std::vector<std::size_t>{1, 1}));
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_FALSE(marks[k].group());
      EXPECT_FLOAT_EQ(marks[k].from_x, group[3 * k].head.x);
      EXPECT_FLOAT_EQ(marks[k].to_x, group[3 * k + 2].head.x + group[3 * k + 2].head.width);
    }
  }
}

TEST(CrossStaffRepair, AHeadWhoseStemReachesAnotherStaffsTupletBeamIsUntimed) {
  // A triplet's beam from x 100 to 140, its number read for staff 0; the
  // head at x 100 is staff 1's, space 10.
  TupletMark over_beam = triplet_number(120);
  over_beam.span = {TupletSpan::Kind::Beam, 0};
  TupletMark bracket = over_beam;
  bracket.span = {TupletSpan::Kind::Bracket, 0};
  struct Case {
    const char* name;
    float head_y, beam_y;
    StemLine stem;
    TupletMark mark;
    std::size_t mark_staff;
    bool untimed;
  };
  const Case cases[] = {
      {"a stem rising from the head to the beam", 160, 60, {104, 60, 160}, over_beam, 0, true},
      {"a stem hanging from the head down to the beam", 100, 200, {100, 100, 200}, over_beam, 0, true},
      {"the number read for the head's own staff", 160, 60, {104, 60, 160}, over_beam, 1, false},
      {"a number timed as a bracket on this staff", 160, 60, {104, 60, 160}, bracket, 0, false},
      {"a quarter's stem under the beam, short of it", 160, 60, {104, 125, 160}, over_beam, 0, false},
      {"a stem past the beam's end", 160, 60, {160, 60, 160}, over_beam, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BeamBand> beams = {{100, c.beam_y, 140, c.beam_y, 5}};
    const std::vector<StemLine> strokes = {c.stem};
    const std::vector<TupletMark> marks = {c.mark};
    const std::vector<std::size_t> mark_staff = {c.mark_staff};
    EXPECT_EQ(stem_on_other_staffs_tuplet(100, c.head_y, marks, mark_staff, 1, beams, strokes, 10), c.untimed);
  }
}

TEST(CrossStaffRepair, UnderTheUpperStaffRestsFillTheBarAroundTheRun) {
  // A 4/4 bar from x 80 to 400 (page 1000 wide) on the upper staff (0),
  // whose read notes stand at 120 (onset 1/4) and 160 (3/8).
  const std::vector<CrossStaffNote> group = {note(0, 120, 100), note(1, 140, 200), note(0, 160, 100),
                                             note(1, 180, 200)};
  Measure upper;
  upper.staff = 0;
  upper.x0 = 0.08f;
  upper.x1 = 0.4f;
  upper.expected = Frac{1, 1};
  MeasureMusic m;
  m.length = {1, 1};
  m.notes = {{60, {0, 1}, {1, 4}, 0}, {69, {1, 4}, {1, 8}, 0}, {72, {3, 8}, {1, 8}, 0}};
  m.heads = {{0.09f, 0.1f}, {0.12f, 0.1f}, {0.16f, 0.1f}};
  upper.music = m;
  const auto rests = rests_under_upper_staff(group, 1, upper, 5, 1000);
  ASSERT_TRUE(rests);
  std::vector<GlyphSymbol> kinds;
  for (const StaffSymbol& s : *rests) kinds.push_back(s.symbol);
  // Two for the upper notes; the run of four eighths starts on beat two:
  // a quarter before it, a quarter after it.
  using G = GlyphSymbol;
  EXPECT_EQ(kinds, (std::vector<G>{G::rest_of(RestKind::Eighth), G::rest_of(RestKind::Eighth),
                                   G::rest_of(RestKind::Quarter), G::rest_of(RestKind::Quarter)}));
  EXPECT_EQ(upper_staff_bar(group, std::vector{refused(0.0f, 0.08f), upper}, 1000), 1u);

  Measure unread = upper;
  unread.music = unexpected(Culprit::DoesNotFill);
  EXPECT_FALSE(rests_under_upper_staff(group, 1, unread, 5, 1000));
  Measure far = upper;
  far.music->heads = {{0.09f, 0.1f}, {0.3f, 0.1f}, {0.35f, 0.1f}};  // no head near the group's notes
  EXPECT_FALSE(rests_under_upper_staff(group, 1, far, 5, 1000));
}

TEST(CrossStaffRepair, RestsStandWhereOnlyTheOtherStaffOfThePianoHasNotes) {
  const StaffSymbol like{0, 6, 100, 5, 0, GlyphSymbol::rest_of(RestKind::Quarter)};
  using RC = RestColumns;
  // A 4/4 bar: this staff's quarters at 50 and 160, the other staff's whole
  // note at 52 (under the first quarter) and quarters at 90 and 125, where
  // this staff has nothing.
  const std::vector<BarColumn> own = {{50, {1, 4}}, {160, {1, 4}}};
  const std::vector<BarColumn> other = {{52, {1, 1}}, {90, {1, 4}}, {125, {1, 4}}};
  const std::vector<BarColumn> one = {{50, {1, 4}}};
  const std::vector<BarColumn> two = {{52, {1, 4}}, {90, {1, 4}}};
  const std::vector<BarColumn> eighths = {{52, {1, 8}, Frac{0, 1}}, {70, {1, 8}, Frac{1, 8}}, {90, {1, 8}, Frac{1, 4}}};
  struct Case {
    const char* name;
    std::vector<BarColumn> own, other;
    RC which;
    std::optional<std::vector<std::pair<float, RestKind>>> rests;  // centre x and kind
  };
  const Case cases[] = {
      {"the gaps only", own, other, RC::Gaps, {{{90, RestKind::Quarter}, {125, RestKind::Quarter}}}},
      {"a column of another value",
       own,
       other,
       RC::OtherValues,
       {{{52, RestKind::Whole}, {90, RestKind::Quarter}, {125, RestKind::Quarter}}}},
      {"a column of the same value kept", one, two, RC::OtherValues, {{{90, RestKind::Quarter}}}},
      {"every column", one, two, RC::Every, {{{52, RestKind::Quarter}, {90, RestKind::Quarter}}}},
      {"a chord's column once, of its shortest value",
       {},
       {{90, {1, 4}}, {91, {1, 8}}, {120, {1, 8}}},
       RC::Gaps,
       {{{90, RestKind::Eighth}, {120, RestKind::Eighth}}}},
      {"no gap", {{90, {1, 4}}, {125, {1, 4}}}, {{89, {1, 4}}, {126, {1, 4}}}, RC::Gaps, std::nullopt},
      {"a triplet's value", {}, {{90, {1, 12}}}, RC::Gaps, std::nullopt},
      {"a dotted value", own, {{90, {3, 8}}}, RC::Gaps, std::nullopt},
      // The other staff's eighths from the bar's start; this staff's quarter
      // under the first still sounds at the second, the third is silent.
      {"a gap while a note of this staff sounds",
       {{50, {1, 4}}},
       eighths,
       RC::Gaps,
       {{{70, RestKind::Eighth}, {90, RestKind::Eighth}}}},
      {"no rest while a note of this staff sounds", {{50, {1, 4}}}, eighths, RC::Silent, {{{90, RestKind::Eighth}}}},
      {"no onsets read: every gap",
       {{50, {1, 4}}},
       {{52, {1, 8}}, {70, {1, 8}}},
       RC::Silent,
       {{{70, RestKind::Eighth}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = rests_at_other_staff_columns(c.own, c.other, 2.5f, c.which, like);
    ASSERT_EQ(got.has_value(), c.rests.has_value());
    if (!got) continue;
    ASSERT_EQ(got->size(), c.rests->size());
    for (std::size_t k = 0; k < got->size(); ++k) {
      EXPECT_FLOAT_EQ((*got)[k].centre_x(), (*c.rests)[k].first);
      EXPECT_EQ((*got)[k].symbol, GlyphSymbol::rest_of((*c.rests)[k].second));
      EXPECT_FLOAT_EQ((*got)[k].y, like.y);
    }
  }
}

// A piece's first bar, short on both staves from one start, is a pickup; one
// whose voice went to the other staff is not.
TEST(CrossStaffRepair, AnOpeningBarShortOnBothStavesFromOneStartIsAPickup) {
  const Frac whole{1, 1};
  struct Case {
    const char* name;
    std::vector<BarColumn> own, other;
    bool pickup;
  };
  const Case cases[] = {
      {"a chord and a quarter over a half, its second's head beside it",
       {{50, {1, 4}}, {50.5f, {1, 4}}, {80, {1, 4}}},
       {{51, {1, 2}}, {56, {1, 2}}},
       true},
      {"a run that goes on on the other staff",
       {{50, {1, 8}}, {62, {1, 8}}, {74, {1, 8}}, {86, {1, 8}}},
       {{98, {1, 8}}, {110, {1, 8}}, {122, {1, 8}}, {134, {1, 8}}},
       false},
      {"notes moved in beside a long note: longer than the meter",
       {{50, {3, 4}}, {70, {1, 4}}, {90, {1, 4}}},
       {{50, {1, 4}}, {70, {1, 4}}, {90, {1, 4}}},
       false},
      {"no notes on the other staff", {{50, {1, 4}}}, {}, false},
      {"a run going on on the other staff beside its whole note",
       {{50, {1, 8}}, {62, {1, 8}}, {74, {1, 8}}},
       {{50.5f, {1, 1}}, {86, {1, 8}}, {98, {1, 8}}, {110, {1, 8}}},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(opens_as_pickup(c.own, c.other, whole, 2.5f, 7.5f), c.pickup) << c.name;
}

// A grand staff opening in 3/4 with f'' c'' a' on the upper staff and the
// run going on with f c a, on the lower beside the left hand's dotted half
// (LilyPond beams the six eighths as one, MuseScore in pairs): the upper
// bar is no pickup of 3/8 but the run's first half with rests under the
// rest of it, and no bar is read short or long.
TEST(CrossStaffRepair, AnOpeningRunGoingOnOnTheOtherStaffIsNoPickup) {
  for (const char* fixture : {"ly_cross_opening.pdf", "ms_cross_opening.pdf"}) {
    SCOPED_TRACE(fixture);
    const std::vector<PageNotation> pages = testing::read_fixture_pages(fixture);
    ASSERT_EQ(pages.size(), 1u);
    const PageNotation& page = pages[0];
    ASSERT_EQ(page.measures.size(), 4u);
    for (const Measure& m : page.measures) {
      if (m.music) {
        EXPECT_EQ(m.music->length, m.expected) << "staff " << m.staff << " at " << m.x0;
      }
    }
    const Measure& first = page.measures[0];
    ASSERT_EQ(first.staff, 0u);
    ASSERT_TRUE(first.music);
    std::vector<int> midi;
    for (const NoteEvent& e : first.music->notes) midi.push_back(e.midi);
    EXPECT_EQ(midi, (std::vector<int>{77, 72, 69}));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
