/*
 * Checks where a measure without a reading of its own gets its key, meter and clef. Each test
 * builds small pages of read and unread bars, passes one unread bar with substitute music to
 * complete_written_context, and inspects the music that is returned. The tests fix an order among
 * the sources: bars of the same staff, the same staff place on earlier pages, later lines, then
 * the bar's group, with a lined-up bar of the line going first for the meter. What no source gives
 * stays empty.
 */
#include "tolvarine/score_reader/export_parts/verdicts/written_context.hpp"

#include <gtest/gtest.h>

#include "export_parts/export_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;
using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

using Key = std::array<std::int32_t, 7>;
// One alteration for each step from C to B: D major raises C and F, so entries 0 and 3 are 1,
// while F major lowers B, the last entry.
constexpr Key d_major{1, 0, 0, 1, 0, 0, 0};
constexpr Key f_major{0, 0, 0, 0, 0, 0, -1};
const WrittenMeter three_four{{3, 4}, {}, false};
// The first member is the bar's length as a fraction of a whole note, so 2/4 is stored as 1/2.
const WrittenMeter two_four{{1, 2}, {}, false};

// Builds a read bar and then overwrites its written context, so that the bar can serve as a source
// with a known key, meter and clef. The note inside is only filler.
Measure source(std::uint64_t staff, float x0, float x1, Key key, WrittenMeter meter, ClefOnLine clef) {
  Measure m = read_bar(staff, x0, x1, meter.len, {note(62, {0, 1}, {1, 4})});
  m.music->written.key = key;
  m.music->written.meter = meter;
  m.music->written.clef = clef;
  return m;
}

TEST(WrittenContext, TheNearestReadBarOfTheStaffGivesKeyMeterAndClef) {
  std::vector<PageNotation> pages = {page_of_systems({0})};
  PageNotation& page = pages[0];
  // The bar at index 2 touches the D major bar on its right and has an unread bar between it and
  // the F major one, so the right side wins. For index 1 it is the other way round.
  page.measures = {source(0, 0.1f, 0.3f, f_major, two_four, {Clef::F, 4}), unread_bar(0, 0.3f, 0.5f, Culprit::Tuplet),
                   unread_bar(0, 0.5f, 0.7f, Culprit::Tuplet),
                   source(0, 0.7f, 0.9f, d_major, three_four, {Clef::G, 2})};
  const Measure& gap = page.measures[2];
  const MeasureMusic done = complete_written_context(pages, 0, gap, MeasureMusic{});
  EXPECT_EQ(done.written.key, d_major);
  EXPECT_EQ(done.written.meter, three_four);
  EXPECT_EQ(done.written.clef, (ClefOnLine{Clef::G, 2}));
  EXPECT_TRUE(done.written.complete);
  EXPECT_FALSE(done.written.unbarred);

  // What the substitute states itself stays; its steps are spelled anew.
  MeasureMusic own;
  own.written.meter = two_four;
  own.written.unbarred = true;
  own.notes = {note(70, {0, 1}, {1, 2}), note(66, {1, 4}, {1, 4})};
  // These steps are wrong on purpose, so the check below can tell spelled values from values
  // carried over.
  own.written.steps = {0, 0};
  own.held = {note(70, {0, 1}, {1, 4})};
  const MeasureMusic kept = complete_written_context(pages, 0, page.measures[1], own);
  EXPECT_EQ(kept.written.meter, two_four);
  EXPECT_EQ(kept.written.key, f_major);
  // Steps count seven to the octave from C: B4 is 4 * 7 + 6 = 34 and G4 is 4 * 7 + 4 = 32. The
  // flat key makes pitch 66 a G flat; as F sharp it would be 31.
  EXPECT_EQ(kept.written.steps, (std::vector<std::int32_t>{34, 32}));  // Bb4, Gb4
  EXPECT_EQ(kept.written.held_steps, (std::vector<std::int32_t>{34}));
  // The substitute came in with unbarred set, so this flag is cleared rather than kept, unlike the
  // meter.
  EXPECT_FALSE(kept.written.unbarred);
  // The two notes of voice 0 overlap: the later moves to voice 1.
  EXPECT_EQ(kept.notes[0].voice, 0);
  EXPECT_EQ(kept.notes[1].voice, 1);
}

TEST(WrittenContext, TheStaffsPlaceOnEarlierPagesComesBeforeLaterLines) {
  // Page 1 has two lines of one staff; the measure is on the first, whose
  // bars are all unread. Page 0 has a read bar at the same staff place.
  auto reading = [](bool earlier) {
    std::vector<PageNotation> pages = {page_of_systems({0}), page_of_systems({0, 1})};
    // This bar is the only difference between the two runs; page 1 is the same in both.
    if (earlier) pages[0].measures = {source(0, 0.1f, 0.9f, f_major, two_four, {Clef::F, 4})};
    pages[1].measures = {unread_bar(0, 0.1f, 0.5f, Culprit::Tuplet), unread_bar(0, 0.5f, 0.9f),
                         source(1, 0.1f, 0.9f, d_major, three_four, {Clef::G, 2})};
    return pages;
  };
  const auto with_earlier = reading(true);
  const MeasureMusic a = complete_written_context(with_earlier, 1, with_earlier[1].measures[1], MeasureMusic{});
  EXPECT_EQ(a.written.key, f_major);
  const auto later_only = reading(false);
  const MeasureMusic b = complete_written_context(later_only, 1, later_only[1].measures[1], MeasureMusic{});
  EXPECT_EQ(b.written.key, d_major);
  EXPECT_EQ(b.written.meter, three_four);
}

TEST(WrittenContext, WithoutASourceTheGroupAndTheMeasuresOwnClefServe) {
  struct Case {
    std::optional<Clef> clef;
    std::optional<ClefOnLine> written;
  };
  const std::vector<Case> cases = {{Clef::F8vb, ClefOnLine{Clef::F8vb, 4}},
                                   {Clef::G15ma, ClefOnLine{Clef::G15ma, 2}},
                                   {Clef::C, std::nullopt},
                                   {Clef::Percussion, std::nullopt},
                                   {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    std::vector<PageNotation> pages = {page_of_systems({0, 1})};
    Measure gap = unread_bar(0, 0.1f, 0.5f, Culprit::Tuplet);
    gap.clef = c.clef;
    // A read bar of the group with key and meter but no clef, over more
    // than half the measure; the staff is in another line, so the column
    // meter does not apply.
    Measure partner = read_bar(1, 0.2f, 0.9f);
    partner.music->written.key = d_major;
    partner.music->written.meter = three_four;
    // The bar spans 0.1 to 0.5 and the partner covers 0.2 to 0.5 of it, 0.3 out of 0.4 or three
    // quarters.
    pages[0].measures = {gap, partner};
    pages[0].groups = {{0, 2}};
    const MeasureMusic done = complete_written_context(pages, 0, gap, MeasureMusic{});
    EXPECT_EQ(done.written.clef, c.written);
    EXPECT_EQ(done.written.key, d_major);
    EXPECT_EQ(done.written.meter, three_four);
    // Without the group nothing ties the two staves together, so key and meter stay empty instead
    // of taking a default. The clef comes from the measure itself and is not affected.
    pages[0].groups.clear();
    const MeasureMusic none = complete_written_context(pages, 0, gap, MeasureMusic{});
    EXPECT_FALSE(none.written.key);
    EXPECT_FALSE(none.written.meter);
    EXPECT_EQ(none.written.clef, c.written);
  }
}

TEST(WrittenContext, ALinedUpBarOfTheLineGivesTheMeter) {
  std::vector<PageNotation> pages = {page_of_systems({0, 0})};
  Measure lined = read_bar(1, 0.1f, 0.5f);
  lined.music->written.meter = two_four;
  // Staff 0 has its own read bar in 3/4, yet the bar of staff 1 with the same x range decides the
  // meter. The key still comes from staff 0, so the two can have different sources.
  pages[0].measures = {source(0, 0.5f, 0.9f, d_major, three_four, {Clef::G, 2}), unread_bar(0, 0.1f, 0.5f), lined};
  const MeasureMusic done = complete_written_context(pages, 0, pages[0].measures[1], MeasureMusic{});
  EXPECT_EQ(done.written.meter, two_four);
  EXPECT_EQ(done.written.key, d_major);
}

}  // namespace
}  // namespace tolvarine::score_reader
