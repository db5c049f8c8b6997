// Passages: numbered bars read region by region and joined end to end, ties
// over a line break joined, transposing staves shifted.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "passages/regions.hpp"
#include "play_order/play_order_support.hpp"
#include "region/region_test_support.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace region_fixtures;

struct Played {
  std::uint8_t pitch;
  Frac onset, duration;
  friend bool operator==(const Played&, const Played&) = default;
  friend void PrintTo(const Played& p, std::ostream* os) {
    *os << int{p.pitch} << " at " << p.onset.num << "/" << p.onset.den << " for " << p.duration.num << "/"
        << p.duration.den;
  }
};

std::vector<Played> played(const Passage& p) {
  std::vector<Played> out;
  for (const PassageNote& n : p.notes) out.push_back({n.pitch, n.onset, n.duration});
  return out;
}

PassageOutcome passage(const std::vector<PageNotation>& pages, std::size_t first, std::size_t last,
                       const StaffShifts& shifts = {}, RegionMode mode = RegionMode::Lenient) {
  return build_corrected_passage(pages, number_bars(pages), {first, last, mode}, shifts, {});
}

TEST(Passage, BarsAreReadRegionByRegion) {
  // Two systems of two staves and four bars: bars 1 to 4, then 5 to 8.
  const std::vector<PageNotation> pages = {two_systems()};
  const auto one = passage(pages, 2, 2);
  ASSERT_TRUE(one);
  EXPECT_EQ(played(*one), (std::vector<Played>{{61, {0, 1}, {1, 1}}, {71, {0, 1}, {1, 1}}}));
  EXPECT_EQ(one->length, (Frac{1, 1}));
  const auto across = passage(pages, 4, 6);
  ASSERT_TRUE(across);
  EXPECT_EQ(played(*across), (std::vector<Played>{{63, {0, 1}, {1, 1}},
                                                  {73, {0, 1}, {1, 1}},
                                                  {80, {1, 1}, {1, 1}},
                                                  {90, {1, 1}, {1, 1}},
                                                  {81, {2, 1}, {1, 1}},
                                                  {91, {2, 1}, {1, 1}}}));
  EXPECT_EQ(across->length, (Frac{3, 1}));
  for (const PassageNote& n : across->notes) EXPECT_EQ(n.page, 0u);
  EXPECT_EQ(passage(pages, 3, 2).error(), Culprit::Empty);
  EXPECT_EQ(passage(pages, 20, 21).error(), Culprit::Empty);
}

TEST(Passage, NotesStartingTogetherAreOneChord) {
  std::vector<PageNotation> pages = {two_systems()};
  pages[0].measures[0].music->heads = {{0.15f, 0.11f}};
  pages[0].measures[4].music->heads = {{0.17f, 0.23f}};
  // The lower staff of the first system sounds two semitones lower.
  const StaffShifts shifts = {{{0, 1}, -2}};
  const auto p = passage(pages, 1, 1, shifts);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->chords.size(), 1u);
  const PassageChord& c = p->chords[0];
  EXPECT_EQ(c.pitches, (std::vector<std::uint8_t>{60, 70}));  // as written
  EXPECT_EQ(c.time, 0);
  EXPECT_FLOAT_EQ(c.x, 0.16f);
  EXPECT_FLOAT_EQ(c.y, 0.17f);
  EXPECT_EQ(c.y_min, 0.11f);
  EXPECT_EQ(c.y_max, 0.23f);
  EXPECT_EQ(played(*p), (std::vector<Played>{{60, {0, 1}, {1, 1}}, {68, {0, 1}, {1, 1}}}));  // as sounding
}

TEST(Passage, ARegionThatCannotBeReadEndsThePassage) {
  std::vector<PageNotation> pages = {two_systems()};
  pages[0].measures[10] = refused(2, 2, Culprit::Tuplet);
  EXPECT_EQ(passage(pages, 5, 7, {}, RegionMode::Strict).error(), Culprit::Tuplet);
  EXPECT_EQ(passage(pages, 1, 4, {}, RegionMode::Strict).value().notes.size(), 8u);
}

TEST(Passage, CorrectionsApplyToEachRegion) {
  const std::vector<PageNotation> pages = {two_systems()};
  std::vector<std::uint64_t> corrected_pages;
  const RegionCorrections drop_lower = [&](std::uint64_t page, const PageNotation&, RegionRead& region) {
    corrected_pages.push_back(page);
    std::erase_if(region.notes, [](const PassageNote& n) { return n.staff == 1 || n.staff == 3; });
  };
  const auto p = build_corrected_passage(pages, number_bars(pages), {4, 5, RegionMode::Lenient}, {}, drop_lower);
  ASSERT_TRUE(p);
  EXPECT_EQ(played(*p), (std::vector<Played>{{63, {0, 1}, {1, 1}}, {80, {1, 1}, {1, 1}}}));
  EXPECT_EQ(corrected_pages, (std::vector<std::uint64_t>{0, 0}));
}

TEST(Passage, ANoteTiedOverTheLineBreakIsOneNote) {
  // C, then D tied over the line break into the next bar, then E: played as
  // C for a bar, D for two, E for one. In a transposing staff (two
  // semitones down, as a B flat instrument sounds) the tie holds the same.
  for (const char* file : {"ly_tie_break.pdf", "ms_tie_break.pdf"}) {
    SCOPED_TRACE(file);
    const std::vector<PageNotation> pages = play_order_testing::read_pages(file);
    ASSERT_EQ(number_bars(pages).bar_count, 4u);
    const auto p = passage(pages, 1, 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(played(*p), (std::vector<Played>{{72, {0, 1}, {1, 1}}, {74, {1, 1}, {2, 1}}, {76, {3, 1}, {1, 1}}}));
    EXPECT_EQ(p->length, (Frac{4, 1}));
    EXPECT_EQ(p->chords.size(), 3u);
    const StaffShifts down_a_tone = {{{0, 0}, -2}, {{0, 1}, -2}};
    const auto shifted = passage(pages, 1, 4, down_a_tone);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(played(*shifted),
              (std::vector<Played>{{70, {0, 1}, {1, 1}}, {72, {1, 1}, {2, 1}}, {74, {3, 1}, {1, 1}}}));
  }
}

TEST(Passage, AlongThePlayOrder) {
  // Bars 1 and 2 repeated; bar 2 of the lower staff unread, filled with
  // silence of its expected length.
  std::vector<PageNotation> pages = {two_systems()};
  pages[0].form.repeats = {{0, 0.5f, false, true}};
  pages[0].measures[5] = refused(1, 1, Culprit::UnreadNote);
  pages[0].measures[5].expected = Frac{1, 1};
  const BarTable table = number_bars(pages);
  const auto p = corrected_passage_in_play_order(pages, table, {1, 2, RegionMode::Lenient}, {}, {});
  ASSERT_TRUE(p);
  EXPECT_EQ(played(*p), (std::vector<Played>{{60, {0, 1}, {1, 1}},
                                             {70, {0, 1}, {1, 1}},
                                             {61, {1, 1}, {1, 1}},
                                             {60, {2, 1}, {1, 1}},
                                             {70, {2, 1}, {1, 1}},
                                             {61, {3, 1}, {1, 1}}}));
  EXPECT_EQ(p->length, (Frac{4, 1}));
  ASSERT_EQ(p->marks.size(), 1u);
  EXPECT_TRUE(p->marks[0].silent);
  ASSERT_EQ(p->chords.size(), 4u);
  EXPECT_EQ(p->chords[2].time, 2);
  // A single bar is not expanded.
  const auto single = corrected_passage_in_play_order(pages, table, {2, 2, RegionMode::Lenient}, {}, {});
  ASSERT_TRUE(single);
  EXPECT_EQ(single->length, (Frac{1, 1}));
}

TEST(Passage, TheUsersCorrectionsOfEachPage) {
  // Bars 4 and 5: the first system's upper note erased and its lower note
  // a tone higher, a note inserted into bar 5, a page the edits do not name.
  const std::vector<PageNotation> pages = {two_systems(), two_systems()};
  PassageRequest request;
  request.first_bar = 4;
  request.last_bar = 5;
  NoteEdit erase;
  erase.x = 0.7f;  // the head of a bar read without heads is its bar's left edge
  erase.erase = true;
  NoteEdit up;
  up.x = 0.7f;
  up.semitones = 2;
  up.page = 1;  // another page: not applied
  request.note_edits = {erase, up};
  InsertedNote added;
  added.staff = 2;
  added.onset = {1, 2};
  added.duration = {1, 2};
  added.anchor_x = 0.1f;
  added.x = 0.3f;
  added.y = 0.52f;
  added.pitch = 65;
  request.inserted_notes = {added};
  const auto p = passage_of_bars(pages, number_bars(pages), request);
  ASSERT_TRUE(p);
  EXPECT_EQ(played(*p), (std::vector<Played>{{80, {1, 1}, {1, 1}}, {90, {1, 1}, {1, 1}}, {65, {3, 2}, {1, 2}}}));
  // Along the play order, with a staff shifted.
  request.first_bar = request.last_bar = 5;
  const auto shifted = passage_in_play_order(pages, number_bars(pages), request, {{{0, 2}, -12}});
  ASSERT_TRUE(shifted);
  EXPECT_EQ(played(*shifted), (std::vector<Played>{{68, {0, 1}, {1, 1}}, {90, {0, 1}, {1, 1}}, {53, {1, 2}, {1, 2}}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
