// The hairpin reader: which wedges a staff takes, the note a wedge starts at
// and the place it stops, by engraver, and the pieces cut by a system break.
#include "marks/hairpins.hpp"

#include <gtest/gtest.h>

#include "marks/mark_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// Two read bars of four quarters: heads at 0.15 .. 0.45 and 0.55 .. 0.85.
PageNotation two_bar_page(Engraver engraver = Engraver::Other) {
  // Both bars are on staff 0, so NoteRef{1, 1} in the tests is the second bar's second head, at x
  // = 0.65. Bars and notes count from 0.
  PageNotation page;
  page.staves = {staff_from(0.25f)};
  page.measures = {quarters_bar(0, 0.1f, 0.5f, {0.15f, 0.25f, 0.35f, 0.45f}, 0.27f),
                   quarters_bar(0, 0.5f, 0.9f, {0.55f, 0.65f, 0.75f, 0.85f}, 0.27f)};
  // read_hairpins gets the engraver from the page alone, so this field decides which distances to
  // a head are accepted.
  page.slur_engraver = engraver;
  return page;
}

// A closed wedge from x0 to x1 below the staff, one space open.
WedgeFigure closed_wedge(Wedge wedge, float x0, float x1, float y = 0.33f) {
  // A crescendo opens to the right, so its tip is at x0; a diminuendo has it at x1.
  const float tip = wedge == Wedge::Crescendo ? x0 : x1, open = wedge == Wedge::Crescendo ? x1 : x0;
  // The tip stands between the two open ends and halfway between their heights; ShapesAndEdges
  // breaks each of these conditions in its last two cases.
  return {{open, y - kSpace / 2}, {tip, y}, {open, y + kSpace / 2}};
}

// Two lines from x0 to x1 opening from `left` to `right` (page heights).
WedgeLines line_pair(float x0, float x1, float left, float right, float y = 0.33f) {
  // Upper then lower point of the left end, then of the right end. An opening of 0 puts both
  // points of that end together, which makes the pair a closed wedge.
  return {{FracPoint{x0, y - left / 2}, FracPoint{x0, y + left / 2}, FracPoint{x1, y - right / 2},
           FracPoint{x1, y + right / 2}}};
}

// Each refused case changes one thing in the accepted first one: its height, length, opening or
// place along the page. The limits scale with the staff space: 8.5 spaces below the bottom line at
// 0.30 is y = 0.406, and 1.4 units is a width of 0.023.
TEST(HairpinStaff, WhatAStaffTakes) {
  const std::vector<Staff> staves = {staff_from(0.25f)};
  const struct {
    const char* what;
    // x0 and x1 are fractions of the page width, y and aperture of its height; the aspect passed
    // below, 800 / 600, relates the two.
    float x0, x1, y, aperture;
    bool want;
  } cases[] = {
      {"below the staff", 0.2f, 0.4f, 0.33f, kSpace, true},
      {"above the staff", 0.2f, 0.4f, 0.22f, kSpace, true},
      {"inside the staff", 0.2f, 0.4f, 0.27f, kSpace, false},
      {"more than 8 spaces away", 0.2f, 0.4f, 0.30f + 8.5f * kSpace, kSpace, false},
      {"shorter than 1.5 units", 0.2f, 0.2f + 1.4f * kUnit, 0.33f, kSpace, false},
      {"opening below a third of a space", 0.2f, 0.4f, 0.33f, 0.3f * kSpace, false},
      {"opening above 3 spaces", 0.2f, 0.4f, 0.33f, 3.2f * kSpace, false},
      {"centre beside every staff", 0.92f, 0.98f, 0.33f, kSpace, false},
  };
  for (const auto& c : cases) {
    const auto got = hairpin_staff(staves, 800.0f / 600, c.x0, c.x1, c.y, c.aperture);
    // A failed ASSERT leaves the whole test, so the cases after it are not run.
    ASSERT_EQ(got.has_value(), c.want) << c.what;
    if (got) {
      EXPECT_EQ(got->first, 0u);
      // The second value is the staff's space measured as a page width, 0.0125 * 800 / 600 =
      // 0.0167, ready to be compared with x distances.
      EXPECT_FLOAT_EQ(got->second, kUnit);
    }
  }
}

TEST(ReadHairpins, StartAndStopByEngraver) {
  // Heads stand 0.1 apart, which is 6 units. In the first case the wedge runs from 0.25 - 0.0083 =
  // 0.2417 to 0.45 - 0.025 = 0.425, so it starts at note 1 and stops where note 3 begins.
  const auto head = [](std::size_t k) { return 0.15f + 0.1f * static_cast<float>(k); };
  const struct {
    const char* what;
    Engraver engraver;
    float x0, x1;
    // The bar's index in the page and the note's index in that bar; nullopt where no head lies at
    // the distance the engraver keeps.
    std::optional<NoteRef> start;
    // The bar and the time from its start as a fraction of a whole note: {3, 4} is the onset of
    // head(3), {1, 1} the end of the bar. Start and stop are found independently, so either can be
    // missing alone.
    std::optional<Stop> stop;
  } cases[] = {
      {"half a unit before its note, 1.5 units before the next", Engraver::Other, head(1) - 0.5f * kUnit,
       head(3) - 1.5f * kUnit, NoteRef{0, 1}, Stop{0, {3, 4}}},
      {"ending too close to the next note", Engraver::Other, head(1) - 0.5f * kUnit, head(3) - 0.5f * kUnit,
       NoteRef{0, 1}, std::nullopt},
      {"ending past the last head: the bar's end", Engraver::MuseScore, head(1), head(3) + 0.02f, NoteRef{0, 1},
       Stop{0, {1, 1}}},
      {"LilyPond: 0.665 units before its note, 0.32 before the last", Engraver::LilyPond, head(1) - 0.665f * kUnit,
       head(2) - 0.32f * kUnit, NoteRef{0, 1}, Stop{0, {1, 2}}},
      {"LilyPond: half a unit before its note", Engraver::LilyPond, head(1) - 0.5f * kUnit, head(2) - 0.32f * kUnit,
       std::nullopt, Stop{0, {1, 2}}},
      {"LilyPond: 0.65 units past the last note", Engraver::LilyPond, head(1) - 0.665f * kUnit, head(2) + 0.65f * kUnit,
       NoteRef{0, 1}, Stop{0, {1, 2}}},
      {"LilyPond: ending between notes", Engraver::LilyPond, head(1) - 0.665f * kUnit, head(2) + 2 * kUnit,
       NoteRef{0, 1}, std::nullopt},
      {"Sibelius: within 3 units after the last", Engraver::Sibelius, head(1), head(2) + 2.5f * kUnit, NoteRef{0, 1},
       Stop{0, {1, 2}}},
      {"Dorico: reaching the bar's end", Engraver::Dorico, head(1) - 0.665f * kUnit, 0.5f - 0.5f * kUnit, NoteRef{0, 1},
       Stop{0, {1, 1}}},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    prims.wedges = {closed_wedge(Wedge::Crescendo, c.x0, c.x1)};
    const auto got = read_hairpins(prims, two_bar_page(c.engraver));
    // A wedge whose start or stop is not found still comes back as a hairpin.
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0].wedge, Wedge::Crescendo) << c.what;
    EXPECT_EQ(got[0].start, c.start) << c.what;
    EXPECT_EQ(got[0].stop, c.stop) << c.what;
    // The wedges lie between 0.23 and 0.50 on a staff from 0.1 to 0.9, so a missing end here must
    // not be taken for a cut at a system break.
    EXPECT_FALSE(got[0].comes_in || got[0].runs_on) << c.what;
  }
}

// A pair of lines open at its narrow end, here by 0.3 of a space, is a hairpin only where that end
// is at the system's edge: a crescendo's at the start, a diminuendo's at the end. In mid-system
// the same pair gives nothing. The edge is met with a little room: 0.895 is 0.3 units short of the
// staff's end at 0.9, and 0.11 is 0.6 units after its start at 0.1.
TEST(ReadHairpins, ShapesAndEdges) {
  const struct {
    const char* what;
    std::vector<WedgeFigure> wedges;
    std::vector<WedgeLines> lines;
    std::vector<Hairpin> want;  // staff, wedge, start, stop and the two edge flags compared
  } cases[] = {
      {"closed diminuendo",
       {closed_wedge(Wedge::Diminuendo, 0.25f - 0.5f * kUnit, 0.45f - 1.5f * kUnit)},
       {},
       {{0, Wedge::Diminuendo, 0, 0, 0, NoteRef{0, 1}, Stop{0, {3, 4}}, false, false, {}}}},
      {"coming in at the system's start",
       {closed_wedge(Wedge::Crescendo, 0.11f, 0.25f)},
       {},
       {{0, Wedge::Crescendo, 0, 0, 0, std::nullopt, std::nullopt, false, true, {}}}},
      {"running on at the system's end",
       {closed_wedge(Wedge::Crescendo, 0.65f, 0.895f)},
       {},
       {{0, Wedge::Crescendo, 0, 0, 0, NoteRef{1, 1}, std::nullopt, true, false, {}}}},
      {"closed pair of lines",
       {},
       {line_pair(0.25f, 0.45f - 1.5f * kUnit, 0, kSpace)},
       {{0, Wedge::Crescendo, 0, 0, 0, NoteRef{0, 1}, Stop{0, {3, 4}}, false, false, {}}}},
      {"open pair in mid-system", {}, {line_pair(0.25f, 0.45f - 1.5f * kUnit, 0.3f * kSpace, kSpace)}, {}},
      {"open crescendo coming in",
       {},
       {line_pair(0.11f, 0.25f, 0.3f * kSpace, kSpace)},
       {{0, Wedge::Crescendo, 0, 0, 0, std::nullopt, std::nullopt, false, true, {}}}},
      {"open diminuendo running on",
       {},
       {line_pair(0.65f, 0.895f, kSpace, 0.3f * kSpace)},
       {{0, Wedge::Diminuendo, 0, 0, 0, NoteRef{1, 1}, std::nullopt, true, false, {}}}},
      {"ends not one above the other", {{{0.45f, 0.325f}, {0.25f, 0.33f}, {0.45f + kUnit, 0.335f}}}, {}, {}},
      {"tip not halfway", {{{0.45f, 0.325f}, {0.25f, 0.333f}, {0.45f, 0.335f}}}, {}, {}},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    prims.wedges = c.wedges;
    prims.wedge_lines = c.lines;
    const auto got = read_hairpins(prims, two_bar_page());
    // Equal sizes keep want[i] within its list below; an empty want expects the shape to be
    // refused altogether.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      // The zeros in the expected hairpins stand where the positions go, which are not compared.
      EXPECT_EQ(got[i].wedge, c.want[i].wedge) << c.what;
      EXPECT_EQ(got[i].start, c.want[i].start) << c.what;
      EXPECT_EQ(got[i].stop, c.want[i].stop) << c.what;
      EXPECT_EQ(got[i].runs_on, c.want[i].runs_on) << c.what;
      EXPECT_EQ(got[i].comes_in, c.want[i].comes_in) << c.what;
    }
  }
}

// The page has staff 0 only. An index past it must not be looked up: the hairpin keeps its staff
// and shape and gets no ends or edge flags.
TEST(PlaceHairpin, StaffPastTheStaves) {
  const Hairpin h = place_hairpin(two_bar_page(), {3, Wedge::Diminuendo, 0.2f, 0.4f, 0.33f, kUnit, kClosedWedge, 0.5f});
  EXPECT_EQ(h.staff, 3u);
  EXPECT_EQ(h.wedge, Wedge::Diminuendo);
  EXPECT_FALSE(h.start || h.stop || h.comes_in || h.runs_on);
}

TEST(ReadHairpins, UnreadBarsKeepTheWedgeWithoutItsEnds) {
  PageNotation page = two_bar_page();
  // Only the first bar's music is taken away; the wedge below has the same extent as the first
  // case of StartAndStopByEngraver, which finds both ends.
  page.measures[0] = unread_bar(0, 0.1f, 0.5f);
  PagePrimitives prims = blank_page();
  prims.wedges = {closed_wedge(Wedge::Crescendo, 0.25f - 0.5f * kUnit, 0.45f - 1.5f * kUnit)};
  const auto got = read_hairpins(prims, page);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].start, std::nullopt);
  EXPECT_EQ(got[0].stop, std::nullopt);
  EXPECT_FALSE(got[0].runs_on);
}

TEST(ReadHairpins, StartNeedsTheVoteOfTheBarsAtTheSamePlace) {
  // A bar of the staff below, at the same place and of the same length, has
  // a head nearer the start than the upper staff's note: it is not that note's.
  PageNotation page = two_bar_page();
  // Both staves are in system 0. The wedge at y = 0.33 is 2.4 spaces below the upper staff and 5.6
  // above this one, so it belongs to staff 0.
  page.staves.push_back(staff_from(0.40f));
  page.measures.push_back(quarters_bar(1, 0.1f, 0.5f, {0.15f, 0.245f, 0.35f, 0.45f}, 0.42f));
  // The lower head at 0.245 now sounds at 1/8, the upper one at 0.25 at 1/4. The wedge starts half
  // a unit before the lower head and 0.8 before the upper, so the nearest head speaks for another
  // time and no start is given.
  page.measures.back().music->notes[1].onset = {1, 8};
  PagePrimitives prims = blank_page();
  prims.wedges = {closed_wedge(Wedge::Crescendo, 0.245f - 0.5f * kUnit, 0.45f - 1.5f * kUnit)};
  auto got = read_hairpins(prims, page);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].staff, 0u);
  EXPECT_EQ(got[0].start, std::nullopt);
  // No head moves; with both notes at 1/4 the two bars agree on the time, and the start is the
  // upper staff's own note.
  page.measures.back().music->notes[1].onset = {1, 4};
  got = read_hairpins(prims, page);
  EXPECT_EQ(got[0].start, (NoteRef{0, 1}));
}

// Pieces are joined only when exactly one runs on and exactly one of the same shape comes in; with
// two candidates on either side none is chosen.
TEST(ReadHairpins, PiecesCutByASystemBreakAreJoined) {
  const struct {
    const char* what;
    std::vector<WedgeFigure> wedges;  // on the upper system's staff at 0.25 and the lower one's at 0.5
    // Expected for each returned hairpin: the index in the same list of the piece that continues
    // it. The link is held by the piece running on, so the continuation itself has none.
    std::vector<std::optional<std::uint64_t>> joined;
  } cases[] = {
      {"one piece each side",
       {closed_wedge(Wedge::Crescendo, 0.65f, 0.895f), closed_wedge(Wedge::Crescendo, 0.11f, 0.25f, 0.58f)},
       {1, std::nullopt}},
      {"a diminuendo comes in",
       {closed_wedge(Wedge::Crescendo, 0.65f, 0.895f), closed_wedge(Wedge::Diminuendo, 0.11f, 0.25f, 0.58f)},
       {std::nullopt, std::nullopt}},
      {"two pieces come in",
       {closed_wedge(Wedge::Crescendo, 0.65f, 0.895f), closed_wedge(Wedge::Crescendo, 0.11f, 0.25f, 0.58f),
        closed_wedge(Wedge::Crescendo, 0.11f, 0.25f, 0.47f)},
       {std::nullopt, std::nullopt, std::nullopt}},
      {"two pieces run on",
       {closed_wedge(Wedge::Crescendo, 0.65f, 0.895f), closed_wedge(Wedge::Crescendo, 0.65f, 0.895f, 0.22f),
        closed_wedge(Wedge::Crescendo, 0.11f, 0.25f, 0.58f)},
       {std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    PageNotation page = two_bar_page();
    // System 1, with its staff from 0.50 to 0.55. The heights 0.58 and 0.47 are each 2.4 spaces
    // from it and over 8 from the upper staff, so those wedges fall to the lower system.
    page.staves.push_back(staff_from(0.5f, 1));
    page.measures.push_back(quarters_bar(1, 0.1f, 0.5f, {0.15f, 0.25f, 0.35f, 0.45f}, 0.52f));
    PagePrimitives prims = blank_page();
    prims.wedges = c.wedges;
    const auto got = read_hairpins(prims, page);
    // Joining merges nothing: both pieces stay in the list.
    ASSERT_EQ(got.size(), c.joined.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].joined, c.joined[i]) << c.what << " " << i;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
