/*
 * Checks how slur curves found on each staff become slurs between notes. resolve_slurs takes one
 * list of pieces per staff, the bars and the staves, and sorts the pieces into accepted slurs,
 * skips with a reason, and edge slurs that run off the page. The helpers build bars and pieces at
 * fixed places, so a test changes just what it is about. The last test works on raw candidates:
 * duplicate_boxes finds the boxes that two staves share, and remove_duplicate_symbols then takes
 * them off the list.
 */
#include "voices/slurs.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tolvarine::score_reader {
namespace {

using Kind = SlurEnd::Kind;
using Why = SlurSkipReason;

// One bar per staff spanning the page; heads at x 0.2, 0.4 and 0.6, the
// first two sounding together.
Measure bar_on(std::uint64_t staff, bool read = true) {
  Measure m;
  m.staff = staff, m.x0 = 0, m.x1 = 1;
  if (!read) {
    // A refused bar keeps its staff and x range but holds an error in place of its music.
    m.music = unexpected(Culprit::DoesNotFill);
    return m;
  }
  MeasureMusic music;
  music.heads = {{0.2f, 0.3f}, {0.4f, 0.3f}, {0.6f, 0.3f}};
  music.notes = {{60, {0, 1}, {1, 4}, 0}, {64, {0, 1}, {1, 4}, 0}, {67, {1, 4}, {1, 4}, 0}};
  m.music = music;
  return m;
}

// The y of 0.3 is that of the heads in bar_on, so x alone picks the note: 0.4 is the second note,
// 0.5 none.
SlurEnd on(float x) { return {Kind::Anchors, {{x, 0.3f}}}; }
SlurEnd open(Kind k) { return {k, {}}; }

SlurPiece piece(SlurEnd left, SlurEnd right, float y0 = 0.25f, bool above = true) {
  // The box spans x 0.1 to 0.7 whatever the ends are, so y0 alone tells boxes apart. Pieces given
  // the same y0 have equal boxes, which matters wherever repeats are looked for.
  return {std::move(left), std::move(right), {0.1f, y0, 0.7f, y0 + 0.02f}, above, false, false};
}

Staff staff_of(std::uint64_t system, std::optional<std::string> name = std::nullopt) {
  Staff s;
  s.system = system, s.name = std::move(name);
  return s;
}

TEST(SlurResolution, PiecesOfOneStaff) {
  const std::vector<Staff> staves = {staff_of(0)};
  const std::vector<Measure> bars = {bar_on(0)};
  SlurPiece tie = piece(on(0.2f), on(0.6f), 0.5f);
  tie.tie = true;
  // Not marked as a tie itself, yet it is skipped as one because its box equals that of the tie
  // above.
  SlurPiece same_box_as_tie = piece(on(0.2f), on(0.4f), 0.5f);
  SlurPiece tuplet = piece(on(0.2f), on(0.6f), 0.6f);
  tuplet.tuplet = true;
  const std::vector<std::vector<SlurPiece>> pieces = {{
      tie, same_box_as_tie, tuplet,
      piece(open(Kind::OpenLeft), open(Kind::OpenRight), 0.1f),  // spans the system over no heads
      piece(on(0.2f), on(0.4f)),                                 // to the same chord
      piece(on(0.2f), on(0.6f)),                                 // accepted
      piece(on(0.2f), on(0.6f)),                                 // drawn twice: dropped without a skip
      piece(open(Kind::Grace), on(0.6f), 0.3f), piece(on(0.5f), on(0.6f), 0.35f),  // no head there
  }};
  SlurResolution r = resolve_slurs(pieces, bars, staves);
  // Nine pieces go in: one slur, seven skips and one silent repeat come out. The skips stand in
  // the order of the pieces.
  ASSERT_EQ(r.slurs.size(), 1u);
  EXPECT_EQ(r.slurs[0], (Slur{0, NoteRef{0, 0}, NoteRef{0, 2}, true, std::nullopt}));
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, Why::Tie},
                                                 {0, Why::Tie},
                                                 {0, Why::Tuplet},
                                                 {0, Why::Nowhere},
                                                 {0, Why::OneNote},
                                                 {0, Why::Grace},
                                                 {0, Why::NotANote}}));
}

TEST(SlurResolution, RefusedBarsAndStaves) {
  const std::vector<Staff> staves = {staff_of(0), staff_of(0)};
  Measure empty = bar_on(1, false);
  empty.music = unexpected(Culprit::Empty);
  const std::vector<Measure> bars = {bar_on(0, false), bar_on(1), empty};
  Measure first_half = bar_on(0, false);
  // Staff 0 is cut at x 0.5 into a refused and a read bar, so a slur from 0.2 to 0.6 starts in the
  // first and ends in the second.
  first_half.x1 = 0.5f;
  Measure second_half = bar_on(0);
  second_half.x0 = 0.5f;
  // Staff 0 has no read bar at all, which gives RefusedStaff. The y of 0.4 keeps the piece on
  // staff 1 from being a twin of the one on staff 0.
  auto r = resolve_slurs({{piece(on(0.2f), on(0.6f))}, {piece(on(0.2f), on(0.6f), 0.4f)}}, bars, staves);
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, Why::RefusedStaff}}));
  EXPECT_EQ(r.slurs.size(), 1u);  // staff 1 has a read bar besides its empty one
  r = resolve_slurs({{piece(on(0.2f), on(0.6f))}, {}}, {first_half, second_half}, staves);
  // One read bar saves the staff but not the slur: a single end in a refused bar is enough to drop
  // it.
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, Why::RefusedBar}}));
}

TEST(SlurResolution, TwoStavesReadingOneCurve) {
  const std::vector<Staff> staves = {staff_of(0), staff_of(0)};
  auto r = resolve_slurs({{piece(on(0.2f), on(0.6f))}, {piece(on(0.2f), on(0.6f))}}, {bar_on(0), bar_on(1)}, staves);
  EXPECT_TRUE(r.slurs.empty());
  // Neither staff wins the curve: both readings go, each with a skip on its own staff.
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, Why::TwoStaves}, {1, Why::TwoStaves}}));
}

TEST(SlurResolution, PiecesAcrossSystemsAndPages) {
  // Three systems of one staff each.
  const std::vector<Staff> staves = {staff_of(0), staff_of(1), staff_of(2)};
  const std::vector<Measure> bars = {bar_on(0), bar_on(1), bar_on(2)};
  // Each piece has its own y0, since equal boxes on two staves would be skipped as TwoStaves
  // before showing anything about pairing.
  const std::vector<std::vector<SlurPiece>> pieces = {
      {piece(on(0.6f), open(Kind::OpenRight)),               // joins the piece starting open on staff 1
       piece(open(Kind::OpenLeft), on(0.2f), 0.4f)},         // from the previous page
      {piece(on(0.6f), open(Kind::OpenRight), 0.5f, false),  // nothing below it on staff 2
       piece(open(Kind::OpenLeft), on(0.2f), 0.26f)},
      {piece(on(0.6f), open(Kind::OpenRight), 0.27f)}};  // to the next page
  SlurResolution r = resolve_slurs(pieces, bars, staves);
  ASSERT_EQ(r.slurs.size(), 2u);
  // A slur over a system break comes out as two halves, each lacking the end on the other system.
  // The last field of the first half names the staff it goes on to, here 1.
  EXPECT_EQ(r.slurs[0], (Slur{0, NoteRef{0, 2}, std::nullopt, true, 1}));
  EXPECT_EQ(r.slurs[1], (Slur{1, std::nullopt, NoteRef{1, 0}, true, std::nullopt}));
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, Why::PageTurn}, {1, Why::Unpaired}, {2, Why::PageTurn}}));
  // The pieces skipped for a page turn are kept here as well, with the end beyond the page left
  // empty.
  EXPECT_EQ(r.edge_slurs, (std::vector<Slur>{{0, std::nullopt, NoteRef{0, 0}, true, std::nullopt},
                                             {2, NoteRef{2, 2}, std::nullopt, true, std::nullopt}}));

  // Two pieces ending open on one staff: neither can be paired, and the
  // piece they might have joined is left an orphan.
  auto crowded = pieces;
  crowded[0].push_back(piece(on(0.4f), open(Kind::OpenRight), 0.45f));
  r = resolve_slurs(crowded, bars, staves);
  EXPECT_TRUE(r.slurs.empty());
  EXPECT_EQ(std::count(r.slur_skips.begin(), r.slur_skips.end(), SlurSkip{0, Why::Unpaired}), 2);
  // One is the piece below the staff that had no partner before; the other is the orphan at y
  // 0.26.
  EXPECT_EQ(std::count(r.slur_skips.begin(), r.slur_skips.end(), SlurSkip{1, Why::Unpaired}), 2);
}

TEST(DuplicateSlurBoxes, OnlyTwinsOnAnotherStaff) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Box a is the one repeated, b stands alone, and n holds a NaN, which is unequal even to itself,
  // so two copies of n are no twins.
  const FracRect a{0.1f, 0.2f, 0.3f, 0.25f}, b{0.4f, 0.2f, 0.5f, 0.25f}, n{nan, 0.2f, 0.3f, 0.25f};
  struct Case {
    const char* name;
    std::vector<SlurCandidate> candidates;
    // One entry for each copy, not for each distinct box: a on staves 0 and 1 gives a twice.
    std::vector<FracRect> boxes;
  };
  const Case cases[] = {
      {"one staff took it up twice", {{a, 0}, {a, 0}}, {}},
      {"two staves took it up", {{a, 0}, {b, 0}, {a, 1}}, {a, a}},
      {"one value differs", {{a, 0}, {FracRect{0.1f, 0.2f, 0.3f, 0.26f}, 1}}, {}},
      {"a NaN equals nothing", {{n, 0}, {n, 1}}, {}},
      {"no candidates", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(duplicate_boxes(c.candidates), c.boxes);
  }
  // Every copy leaves the list and is recorded on its own staff.
  std::vector<SlurCandidate> list = {{a, 0}, {b, 2}, {a, 1}};
  std::vector<SlurSkip> skips;
  remove_duplicate_symbols(list, duplicate_boxes(list), skips);
  EXPECT_EQ(list, (std::vector<SlurCandidate>{{b, 2}}));
  EXPECT_EQ(skips, (std::vector<SlurSkip>{{0, SlurSkipReason::TwoStaves}, {1, SlurSkipReason::TwoStaves}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
