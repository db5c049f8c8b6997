/*
 * Reads rectangles of small built pages through read_region and checks which staves and bars are
 * taken, when each bar starts and what becomes of bars that could not be read. Tests take pages
 * and bars from the region_fixtures helpers, alter a few fields, and compare the result whole or
 * through heard and silences, which keep just the fields at stake. Times count from zero at the
 * first bar taken and add up over bars and then lines. The RegionMode decides whether an unread
 * bar fails the read, stays silent or plays what is known of it. Tests share only constants and
 * helpers, so their order does not matter.
 */
#include "tolvarine/score_reader/region/reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "region/region_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace region_fixtures;

struct Heard {
  std::uint8_t pitch;
  Frac onset;
  // Defaults to 0 so that expected lists for pages with one staff can leave it out; the comparison
  // below still checks it.
  std::uint64_t staff = 0;
  friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Heard.
// The int cast prints the pitch as a number where a byte would come out as a character, as in
// 60@3/4 s0.
void PrintTo(const Heard& h, std::ostream* os) {
  *os << int(h.pitch) << "@" << h.onset.num << "/" << h.onset.den << " s" << h.staff;
}

// Keeps the order of r.notes, so comparing the result with a list also checks how the notes are
// sorted.
std::vector<Heard> heard(const RegionRead& r) {
  std::vector<Heard> out;
  for (const PassageNote& n : r.notes) out.push_back({n.pitch, n.onset, n.staff});
  return out;
}

// Gives one entry for each mark: an empty list means that no bar was marked, while a single false
// means a marked bar that is not silent.
std::vector<bool> silences(const RegionRead& r) {
  std::vector<bool> out;
  for (const MeasureMark& m : r.marks) out.push_back(m.silent);
  return out;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Edges go left, top, right, bottom.
const Rect kFirstLine{0.0f, 0.08f, 1.0f, 0.26f};

TEST(RegionReading, RectangleThatReachesNoStaffByAThirdReadsNothing) {
  const PageNotation page = two_systems();
  // The first two rectangles fail by height, the second reaching a little higher than the first.
  // The third has the full height of the page but starts at x 0.95, so there it is the width that
  // leaves nothing to read.
  for (Rect r : {Rect{0, 0.3f, 1, 0.45f}, Rect{0, 0.255f, 1, 0.45f}, Rect{0.95f, 0, 1, 1}}) {
    auto read = read_region(page, r, RegionMode::Lenient);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), Culprit::Empty);
  }
  EXPECT_EQ(read_region(PageNotation{}, Rect{0, 0, 1, 1}, RegionMode::Strict).error(), Culprit::Empty);
}

TEST(RegionReading, RightHalfOfALineReadsItsBarsFromTimeZero) {
  const PageNotation page = two_systems();
  auto read = read_region(page, Rect{0.5f, 0.08f, 0.95f, 0.26f}, RegionMode::Strict);
  ASSERT_TRUE(read);
  // 62 and 63 are in the third and fourth bars of staff 0, yet they start at 0 and 1 because time
  // begins at the first bar taken. At equal times the lower pitch comes first.
  EXPECT_EQ(heard(*read), (std::vector<Heard>{{62, {0, 1}, 0}, {72, {0, 1}, 1}, {63, {1, 1}, 0}, {73, {1, 1}, 1}}));
  EXPECT_EQ(read->staves, (std::vector<std::uint64_t>{0, 1}));
  const float x2 = page.measures[2].x0, x3 = page.measures[3].x0;
  // Starts are listed staff by staff and by time within a staff, unlike the notes, which go by
  // time first.
  EXPECT_EQ(read->measure_starts,
            (std::vector<MeasureStart>{{0, {0, 1}, x2}, {0, {1, 1}, x3}, {1, {0, 1}, x2}, {1, {1, 1}, x3}}));
  EXPECT_EQ(read->length, (Frac{2, 1}));
  // Four bars were taken, two on each staff, but bars that sound together count once.
  EXPECT_EQ(read->read_bars, 2u);
  EXPECT_TRUE(read->marks.empty());
  const PassageNote& n = read->notes.front();
  EXPECT_EQ(n.duration, (Frac{1, 1}));
  EXPECT_EQ(n.clef, Clef::G);
  EXPECT_FALSE(n.mark);
  EXPECT_EQ(n.page, 0u);
}

TEST(RegionReading, BarIsTakenWhenHalfItsWidthLiesUnderTheRectangle) {
  const PageNotation page = two_systems();
  struct Case {
    float left;
    std::size_t bars;
  } cases[] = {{0.38f, 3}, {0.42f, 2}, {0.1f, 4}, {kNaN, 4}};
  // Moving the left edge from 0.38 to 0.42 takes it past the middle of the second bar, so the
  // count drops from three to two. measures_under_rectangle has to agree with read_region in each
  // case.
  for (const Case& c : cases) {
    auto read = read_region(page, Rect{c.left, 0.08f, 0.9f, 0.16f}, RegionMode::Strict);
    ASSERT_TRUE(read) << c.left;
    EXPECT_EQ(read->measure_starts.size(), c.bars) << c.left;
    EXPECT_EQ(measures_under_rectangle(page, 0, Rect{c.left, 0.08f, 0.9f, 0.16f}).size(), c.bars) << c.left;
  }
}

TEST(RegionReading, NaNEdgesDoNotLimit) {
  const PageNotation page = two_systems();
  auto all = read_region(page, Rect{kNaN, kNaN, kNaN, kNaN}, RegionMode::Strict);
  auto page_rect = read_region(page, Rect{0, 0, 1, 1}, RegionMode::Strict);
  ASSERT_TRUE(all && page_rect);
  EXPECT_EQ(*all, *page_rect);
  // Two lines of two staves with four bars each give 16 notes, and as the lines follow each other
  // the length is 4 + 4 = 8.
  EXPECT_EQ(all->notes.size(), 16u);
  EXPECT_EQ(all->length, (Frac{8, 1}));
}

// Two complete lines are read one after the other; a tie out of the first
// line goes on into the second when the tied note ends where that line starts.
TEST(RegionReading, TwoCompleteLinesFollowEachOtherAndCarryTies) {
  for (bool longer_second_staff : {false, true}) {
    PageNotation page = two_systems();
    // tied_out repeats a note that the bar already holds in its notes; it says that the note goes
    // on past the bar line and adds no sound of its own.
    page.measures[3].music->tied_out = {note(63, {0, 1}, {1, 1})};     // staff 0, last bar
    if (longer_second_staff) page.measures[7].music->length = {2, 1};  // staff 1, last bar
    MeasureMusic& first_of_second_line = *page.measures[8].music;      // staff 2, first bar
    first_of_second_line.held = {note(63, {0, 1}, {1, 2})};

    auto read = read_region(page, Rect{0, 0.08f, 1, 0.66f}, RegionMode::Strict);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->staves, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    // A line lasts as long as its longest staff. With the last bar of staff 1 at 2, the line takes
    // 3 + 2 = 5, so the tied note on staff 0 ends at 4, a whole before the next line starts.
    const Frac second_start = longer_second_staff ? Frac{5, 1} : Frac{4, 1};
    // Staves 0 and 1 fill the first eight entries with four bars each, so entry 8 is the first bar
    // of staff 2.
    EXPECT_EQ(read->measure_starts[8].start, second_start);
    EXPECT_EQ(read->length, longer_second_staff ? (Frac{9, 1}) : (Frac{8, 1}));
    EXPECT_EQ(read->read_bars, 8u);
    std::vector<PassageNote> sixty_threes;
    for (const PassageNote& n : read->notes)
      if (n.pitch == 63) sixty_threes.push_back(n);
    // With the gap the tie breaks and the held 63 becomes a second note at 5. Without it the two
    // parts join into 1 + 1/2 = 3/2.
    if (longer_second_staff) {
      ASSERT_EQ(sixty_threes.size(), 2u);
      EXPECT_EQ(sixty_threes[1].onset, second_start);
      EXPECT_EQ(sixty_threes[1].staff, 2u);
    } else {
      ASSERT_EQ(sixty_threes.size(), 1u);
      EXPECT_EQ(sixty_threes[0].duration, (Frac{3, 2}));
    }
  }
}

TEST(RegionReading, TieRunsThroughAWholeLineIntoTheNext) {
  PageNotation page = page_of({{0.1f, 0}, {0.3f, 1}, {0.5f, 2}});
  // The three staves are three lines of one bar. The last two bars have no notes of their own, so
  // what sounds there can only come from the tie.
  page.measures = {bar(0, 0, whole(60)), bar(1, 0, music({1, 1})), bar(2, 0, music({1, 1}))};
  page.measures[0].music->tied_out = {note(60, {0, 1}, {1, 1})};
  page.measures[1].music->held = {note(60, {0, 1}, {1, 1})};
  // The middle bar needs both lists: held takes the note over from the line before and tied_out
  // passes it on. The lengths add up to 1 + 1 + 1/2 = 5/2.
  page.measures[1].music->tied_out = {note(60, {0, 1}, {1, 1})};
  page.measures[2].music->held = {note(60, {0, 1}, {1, 2})};
  auto read = read_region(page, Rect{0, 0, 1, 1}, RegionMode::Strict);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->notes.size(), 1u);
  EXPECT_EQ(read->notes[0].duration, (Frac{5, 2}));
}

// Two lines are read together only if both are covered well enough; otherwise the better covered
// one is read alone and its time starts at 0, even when it is the second line. The middle case
// shows that a line can be taken with just one of its staves: staff 2 is reached and staff 3 is
// not.
TEST(RegionReading, LineCoveredMostIsReadAlone) {
  const PageNotation page = two_systems();
  struct Case {
    const char* name;
    Rect rect;
    std::vector<std::uint64_t> staves;
  } cases[] = {
      {"a line and a sliver of the next", {0, 0.08f, 1, 0.51f}, {0, 1}},
      {"a line and two thirds of the next one's lines", {0, 0.08f, 1, 0.53f}, {0, 1, 2}},
      {"part of a line wins over less of the other", {0.5f, 0.18f, 1, 0.66f}, {2, 3}},
  };
  for (const Case& c : cases) {
    auto read = read_region(page, c.rect, RegionMode::Strict);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->staves, c.staves) << c.name;
    EXPECT_EQ(read->measure_starts.front().start, (Frac{0, 1})) << c.name;
  }
}

TEST(RegionReading, EqualCoverGoesToTheLaterLine) {
  PageNotation page;
  // These heights are sums of powers of two, so both staves are exactly 0.0625 high as floats and
  // rounding cannot tip the tie between them.
  page.staves = {{0.25f, 0.3125f, 0.1f, 0.9f, 0, {}}, {0.5f, 0.5625f, 0.1f, 0.9f, 1, {}}};
  page.measures = {bar(0, 0, whole(60)), bar(0, 3, whole(61)), bar(1, 0, whole(70)), bar(1, 3, whole(71))};
  auto read = read_region(page, Rect{0.5f, 0, 1, 1}, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->staves, (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(heard(*read), (std::vector<Heard>{{71, {0, 1}, 1}}));
  // Over both whole lines both are read.
  read = read_region(page, Rect{0, 0, 1, 1}, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->staves, (std::vector<std::uint64_t>{0, 1}));
}

TEST(RegionReading, TablatureBandCoversItsStaff) {
  PageNotation page = page_of({{0.1f, 0}});
  // The first band belongs to staff 0 and the second to staff 7, which the page does not have; the
  // second must not disturb the read.
  page.tabs = {{0.16f, 0.22f, 0.1f, 0.9f, 0}, {0.16f, 0.22f, 0.1f, 0.9f, 7}};
  page.measures = {bar(0, 0, whole(60))};
  // The rectangle starts at 0.2 and covers 0.02 of the band's height of 0.06, which is enough to
  // take staff 0. Starting at 0.225, below the band, it reaches nothing.
  auto read = read_region(page, Rect{0, 0.2f, 1, 0.3f}, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->staves, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(read_region(page, Rect{0, 0.225f, 1, 0.3f}, RegionMode::Strict).error(), Culprit::Empty);
}

// One line of one staff: a read bar of 3/4 (pitch 60), the bar under test,
// a read bar of 1 (pitch 62). Bars at x 0.25, 0.5 and 0.75, a quarter apart.
PageNotation line_around(Measure tested) {
  PageNotation page = page_of({{0.1f, 0}});
  Measure before = bar(0, 0, music({3, 4}, {note(60, {0, 1}, {3, 4})}));
  before.x0 = 0.25f, before.x1 = 0.5f;
  // Replaces the edges that the caller's bar came with, so its place in the line is the same in
  // each test.
  tested.x0 = 0.5f, tested.x1 = 0.75f;
  Measure after = bar(0, 0, whole(62));
  after.x0 = 0.75f, after.x1 = 1.0f;
  page.measures = {before, tested, after};
  return page;
}

// When fails is set, the read must fail with that culprit and the other two fields are not looked
// at.
struct Expect {
  std::optional<Culprit> fails;
  std::vector<Heard> notes;
  std::vector<bool> marks;
};

TEST(RegionReading, UnreadBarsByMode) {
  Measure partial = refused(0, 1, Culprit::UnreadNote);
  partial.partial = music({1, 1}, {note(70, {0, 1}, {1, 1})});
  partial.expected = Frac{1, 1};
  // Copied from partial, so this bar has both kinds of notes and shows which one a mode prefers:
  // PlayDoubtful plays the partial 70, Lenient the 72 read by eye.
  Measure eye = partial;
  eye.by_eye = {{72, {0.6f, 0.12f}, {0, 1}, {1, 2}}};
  Measure measured = refused(0, 1, Culprit::Tuplet);
  measured.expected = Frac{3, 4};
  // Has neither notes nor a length, so the start of the next bar is unknown. Both doubtful modes
  // fail on it, and Lenient borrows a length.
  const Measure bare = refused(0, 1, Culprit::Tuplet);
  Measure empty_measured = refused(0, 1, Culprit::Empty);
  empty_measured.expected = Frac{1, 2};
  const Measure empty_bare = refused(0, 1, Culprit::Empty);
  // Differs from partial only in its culprit, which is enough for PlayDoubtful to drop the partial
  // notes and mark the bar silent. Lenient still plays them.
  Measure harmonic = partial;
  harmonic.music = unexpected(Culprit::Harmonic);

  const Heard first{60, {0, 1}};
  auto last_at = [](Frac at) { return Heard{62, at}; };
  // The bar under test starts at 3/4, after the first bar, so a note at its beginning is heard
  // there.
  const Heard partial_note{70, {3, 4}};
  using C = Culprit;
  using M = RegionMode;
  // The onset of 62 shows how much time the tested bar took, counted from 3/4: a length of 1 gives
  // 7/4 and one of 3/4 gives 3/2. An empty bar takes no time except in Lenient, where its expected
  // 1/2 moves 62 to 5/4. Empty bars also leave no mark, unlike bars with other culprits.
  struct Case {
    const char* name;
    Measure tested;
    M mode;
    Expect expect;
  } cases[] = {
      {"partial, strict", partial, M::Strict, {C::UnreadNote, {}, {}}},
      {"partial, play", partial, M::PlayDoubtful, {{}, {first, partial_note, last_at({7, 4})}, {false}}},
      {"partial, silent", partial, M::SilentDoubtful, {{}, {first, last_at({7, 4})}, {false}}},
      {"partial, lenient", partial, M::Lenient, {{}, {first, partial_note, last_at({7, 4})}, {false}}},
      {"eye notes, play", eye, M::PlayDoubtful, {{}, {first, partial_note, last_at({7, 4})}, {false}}},
      {"eye notes, lenient", eye, M::Lenient, {{}, {first, {72, {3, 4}}, last_at({7, 4})}, {false}}},
      {"expected only, strict", measured, M::Strict, {C::Tuplet, {}, {}}},
      {"expected only, play", measured, M::PlayDoubtful, {{}, {first, last_at({3, 2})}, {true}}},
      {"expected only, silent", measured, M::SilentDoubtful, {{}, {first, last_at({3, 2})}, {true}}},
      {"expected only, lenient", measured, M::Lenient, {{}, {first, last_at({3, 2})}, {true}}},
      {"nothing, play", bare, M::PlayDoubtful, {C::Tuplet, {}, {}}},
      {"nothing, silent", bare, M::SilentDoubtful, {C::Tuplet, {}, {}}},
      // The neighbours are equally near: the first in page order lends its 3/4.
      {"nothing, lenient", bare, M::Lenient, {{}, {first, last_at({3, 2})}, {true}}},
      {"harmonic, play", harmonic, M::PlayDoubtful, {{}, {first, last_at({7, 4})}, {true}}},
      {"harmonic, lenient", harmonic, M::Lenient, {{}, {first, partial_note, last_at({7, 4})}, {false}}},
      {"empty, strict", empty_measured, M::Strict, {{}, {first, last_at({3, 4})}, {}}},
      {"empty, play", empty_measured, M::PlayDoubtful, {{}, {first, last_at({3, 4})}, {}}},
      {"empty, silent", empty_measured, M::SilentDoubtful, {{}, {first, last_at({3, 4})}, {}}},
      {"empty, lenient", empty_measured, M::Lenient, {{}, {first, last_at({5, 4})}, {}}},
      {"empty without length, lenient", empty_bare, M::Lenient, {{}, {first, last_at({3, 2})}, {}}},
  };
  for (const Case& c : cases) {
    auto read = read_region(line_around(c.tested), kFirstLine, c.mode);
    if (c.expect.fails) {
      ASSERT_FALSE(read) << c.name;
      EXPECT_EQ(read.error(), *c.expect.fails) << c.name;
      // A failed read holds no value, so the checks below must not touch it.
      continue;
    }
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(heard(*read), c.expect.notes) << c.name;
    EXPECT_EQ(silences(*read), c.expect.marks) << c.name;
    // Only the two neighbours count as read; the tested bar does not, even where its partial or
    // eye notes are played.
    EXPECT_EQ(read->read_bars, 2u) << c.name;
  }
}

TEST(RegionReading, MarkCarriesTheBar) {
  Measure tested = refused(0, 1, Culprit::Tuplet);
  tested.expected = Frac{1, 1};
  tested.culprit_x = 0.6f;
  auto read = read_region(line_around(tested), kFirstLine, RegionMode::PlayDoubtful);
  ASSERT_TRUE(read);
  // The mark's x is the bar's culprit_x, 0.6, while 0.5 and 0.75 are the edges set by line_around.
  EXPECT_EQ(read->marks, (std::vector<MeasureMark>{{0.6f, 0, 0, 0.5f, 0.75f, true, Culprit::Tuplet}}));
}

TEST(RegionReading, RegionWithoutMusicGivesItsFirstCulprit) {
  Measure measured = refused(0, 0, Culprit::Tuplet);
  measured.expected = Frac{1, 1};
  Measure ottava = refused(0, 1, Culprit::Ottava);
  ottava.expected = Frac{1, 1};
  PageNotation page = page_of({{0.1f, 0}});
  page.measures = {measured, ottava, refused(0, 2, Culprit::Empty)};
  // Both unread bars have a length, which would do beside a read bar. With no read bar in the
  // region the two doubtful modes fail instead, and the culprit comes from the first bar.
  EXPECT_EQ(read_region(page, kFirstLine, RegionMode::PlayDoubtful).error(), Culprit::Tuplet);
  EXPECT_EQ(read_region(page, kFirstLine, RegionMode::SilentDoubtful).error(), Culprit::Tuplet);
  auto lenient = read_region(page, kFirstLine, RegionMode::Lenient);
  ASSERT_TRUE(lenient);
  EXPECT_TRUE(lenient->notes.empty());
  // Each of the three bars adds 1, the first two from their own expected length.
  EXPECT_EQ(lenient->length, (Frac{3, 1}));  // the empty bar borrows its neighbour's length

  page.measures = {refused(0, 0, Culprit::Empty)};
  EXPECT_EQ(read_region(page, kFirstLine, RegionMode::Strict).error(), Culprit::Empty);
}

TEST(RegionReading, DrumBarAdvancesTimeWithoutNotes) {
  PageNotation page = page_of({{0.1f, 0}});
  MeasureMusic drums = whole(38);
  // Having a drum list is what makes this a drum bar: its 38 does not come out as a note, but its
  // length of 1 still moves the next bar to 1.
  drums.written.drums = std::vector<DrumNotehead>{{0.2f, 0.12f, HeadShape::X}};
  page.measures = {bar(0, 0, drums), bar(0, 1, whole(60))};
  auto read = read_region(page, kFirstLine, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_EQ(heard(*read), (std::vector<Heard>{{60, {1, 1}}}));
  EXPECT_EQ(read->read_bars, 2u);
  // A drum bar alone is a successful read with no notes, unlike a region of unread bars, because
  // its music was read.
  page.measures.pop_back();
  read = read_region(page, kFirstLine, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->notes.empty());
  EXPECT_EQ(read->length, (Frac{1, 1}));
}

TEST(RegionReading, NotesStartingTogetherGoByPitchThenStaff) {
  PageNotation page = page_of({{0.1f, 0}, {0.2f, 0}});
  // The bar of staff 1 comes first on the page and the 64 before the 60 in its bar, so the
  // expected order can come only from sorting.
  page.measures = {bar(1, 0, music({1, 1}, {note(60, {0, 1}, {1, 1})})),
                   bar(0, 0, music({1, 1}, {note(64, {0, 1}, {1, 1}), note(60, {0, 1}, {1, 2})}))};
  auto read = read_region(page, kFirstLine, RegionMode::Strict);
  ASSERT_TRUE(read);
  EXPECT_EQ(heard(*read), (std::vector<Heard>{{60, {0, 1}, 0}, {60, {0, 1}, 1}, {64, {0, 1}, 0}}));
  EXPECT_EQ(read->read_bars, 1u);  // only the first covered staff counts
}

TEST(RegionReading, HeldGraceAndOrnamentedNotes) {
  PageNotation page = page_of({{0.1f, 0}});
  MeasureMusic opening = whole(60);
  opening.held = {note(55, {0, 1}, {1, 4})};  // nothing to continue: a note of its own
  // Times in a bar count from its own start; this bar begins at 1, so 62 is heard at 1 and 64
  // would start at 3/2.
  MeasureMusic second = music({1, 1}, {note(62, {0, 1}, {1, 2}), note(64, {1, 2}, {1, 2})});
  second.held = {note(60, {0, 1}, {1, 4})};
  second.held_heads = {{0.31f, 0.12f}};
  // The leading 1 is the position of the note that the grace belongs to, here 64; the ornament
  // below uses 0 for 62 in the same way.
  second.graces = {{1, 67, false, {0.4f, 0.11f}}};
  second.ornaments = {{0, {OrnamentKind::Mordent, false, 64, 60}}};
  // One head for two notes leaves the second without a place on the page.
  second.heads = {{0.33f, 0.12f}};
  page.measures = {bar(0, 0, opening), bar(0, 1, second)};
  auto read = read_region(page, kFirstLine, RegionMode::Strict);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->notes.size(), 5u);
  const auto& n = read->notes;
  // The grace takes 1/32 from the start of its note: 67 sounds at 3/2, and 64 moves to 49/32 and
  // keeps 15/32 of its 1/2, so it still ends at 2.
  EXPECT_EQ(heard(*read), (std::vector<Heard>{{55, {0, 1}}, {60, {0, 1}}, {62, {1, 1}}, {67, {3, 2}}, {64, {49, 32}}}));
  EXPECT_EQ(n[0].duration, (Frac{1, 4}));
  // The 60 fills the first bar and is held for 1/4 of the second, which makes one note of 1 + 1/4
  // = 5/4.
  EXPECT_EQ(n[1].duration, (Frac{5, 4}));
  EXPECT_EQ(n[2].mark, (Ornamentation{OrnamentKind::Mordent, false, 64, 60}));
  EXPECT_FALSE(n[3].mark);
  EXPECT_EQ(n[3].duration, (Frac{1, 32}));
  EXPECT_EQ(n[3].x, 0.4f);
  EXPECT_EQ(n[4].duration, (Frac{15, 32}));
  EXPECT_EQ(n[4].x, page.measures[1].x0);  // no head of its own: the bar's left edge
  EXPECT_EQ(n[4].y, 0.0f);
}

TEST(RegionReading, SystemWithUncoveredBarsIsPartlyCovered) {
  const PageNotation page = two_systems();
  const std::uint64_t staves[] = {0, 1};
  EXPECT_FALSE(system_is_partly_covered(staves, page, Rect{0, 0, 1, 1}));
  EXPECT_TRUE(system_is_partly_covered(staves, page, Rect{0.5f, 0, 1, 1}));
  // Staff 9 has no bars on this page. A staff without bars makes the system partly covered even
  // under a rectangle over the whole page, and so does an empty list of staves.
  const std::uint64_t without_bars[] = {0, 9};
  EXPECT_TRUE(system_is_partly_covered(without_bars, page, Rect{0, 0, 1, 1}));
  EXPECT_TRUE(system_is_partly_covered({}, PageNotation{}, Rect{0, 0, 1, 1}));
}

TEST(MusicFromEyeNotes, ScalesTheBarAndOrdersByStartThenPitch) {
  // The last two values are start and end as shares of the bar, not a start and a duration.
  const EyeNote notes[] = {
      {67, {0.5f, 0.1f}, {1, 3}, {2, 3}},
      {64, {0.4f, 0.1f}, {1, 3}, {1, 2}},
      {60, {0.3f, 0.1f}, {2, 3}, {1, 3}},  // ends before it starts
  };
  MeasureMusic m = music_from_eye_notes(notes, Frac{3, 4});
  // Shares are multiplied by the bar's 3/4: 67 runs from 1/3 to 2/3, so it starts at 1/4 and lasts
  // 1/4. 64 ends at 1/2, which is 3/8 of a whole, and lasts 1/8. 60 ends before its start and gets
  // a duration of 0, not a negative one.
  EXPECT_EQ(m.length, (Frac{3, 4}));
  EXPECT_EQ(m.notes,
            (std::vector<NoteEvent>{{64, {1, 4}, {1, 8}, 0}, {67, {1, 4}, {1, 4}, 0}, {60, {1, 2}, {0, 1}, 0}}));
  // Heads are matched to notes by position, so they have to be reordered along with them.
  EXPECT_EQ(m.heads, (std::vector<PagePoint>{{0.4f, 0.1f}, {0.5f, 0.1f}, {0.3f, 0.1f}}));
  EXPECT_TRUE(m.held.empty() && m.graces.empty() && m.ornaments.empty());
  EXPECT_EQ(m.written, Written{});

  // Without notes the bar still keeps its length, so it can hold its place in time.
  MeasureMusic none = music_from_eye_notes({}, Frac{1, 1});
  EXPECT_EQ(none.length, (Frac{1, 1}));
  EXPECT_TRUE(none.notes.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
