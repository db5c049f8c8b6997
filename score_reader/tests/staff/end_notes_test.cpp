// The notes sounding where a staff ends, and free readings renumbered for the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>
#include <unordered_map>

#include "staff/staff_end_notes.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks which notes are reported as still sounding at a staff's end, and how pending readings get
// page-wide bar numbers. The helpers build a bar with music or with a culprit, and the tables pair
// lists of bars with the expected ends. A note counts when its onset plus duration equals the
// length of the last bar that is not empty. Having no answer is kept apart from an empty list.
Measure bar_of(std::vector<NoteEvent> notes, Frac length) {
  MeasureMusic m;
  m.length = length;
  m.notes = std::move(notes);
  Measure b;
  b.music = m;
  return b;
}

Measure culprit(Culprit c) {
  Measure b;
  b.music = unexpected(c);
  return b;
}

TEST(StaffEndNotes, NotesReachingTheLastReadBarsEnd) {
  const Measure whole = bar_of({{60, {0, 1}, {1, 1}, 0}}, {1, 1});
  const Measure half_on_one = bar_of({{62, {0, 1}, {1, 2}, 0}}, {1, 1});
  // 3/4 + 2/8 reaches 1 only if fractions compare by value; the 64 ends at 1/2 + 1/4 = 3/4 and is
  // left out.
  const Measure quarters = bar_of({{64, {1, 2}, {1, 4}, 0}, {65, {3, 4}, {2, 8}, 0}}, {1, 1});
  struct Case {
    const char* name;
    std::vector<Measure> bars;
    // An empty list says the last bar was read and nothing reaches its end; nullopt says the end
    // is not known.
    std::optional<std::vector<CarriedEnd>> ends;
  };
  const Case cases[] = {
      {"a whole note", {whole}, std::vector<CarriedEnd>{{0, 0, 60}}},
      {"a half note on beat one", {whole, half_on_one}, std::vector<CarriedEnd>{}},
      {"the last note of the bar, its duration unreduced", {quarters}, std::vector<CarriedEnd>{{0, 0, 65}}},
      {"empty bars at the end are passed over",
       {whole, culprit(Culprit::Empty), culprit(Culprit::Empty)},
       std::vector<CarriedEnd>{{0, 0, 60}}},
      {"a refused last bar", {whole, culprit(Culprit::DoesNotFill), culprit(Culprit::Empty)}, std::nullopt},
      {"only empty bars", {culprit(Culprit::Empty)}, std::nullopt},
      {"no bars", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(staff_end_notes(c.bars, nullptr, {}, {}), c.ends);
  }
  Measure held = half_on_one;
  // The held 67 runs from 1/2 to 1 and is reported, though the struck 62 stops at 1/2.
  held.music->held = {{67, {1, 2}, {1, 2}, 1}};
  EXPECT_EQ(staff_end_notes(std::vector{held}, nullptr, {}, {}), (std::vector<CarriedEnd>{{0, 0, 67}}));
}

TEST(StaffEndNotes, CarriedKeysComeFirstWithTheirPitchAndValue) {
  const std::vector<Measure> bars = {bar_of({{60, {0, 1}, {1, 1}, 0}}, {1, 1})};
  const HeadPitches pitches = {{3, 70}, {5, 72}};
  const HeadSteps values = {{5, 30}};
  // The set sorts its keys, so 3 comes before 5 in the result. Key 4 has no pitch, and that one
  // gap voids the whole answer.
  const std::set<std::uint64_t> carried = {5, 3}, with_unknown = {5, 4};
  EXPECT_EQ(staff_end_notes(bars, &carried, pitches, values),
            (std::vector<CarriedEnd>{{0, 0, 70}, {1, 30, 72}, {0, 0, 60}}));
  EXPECT_EQ(staff_end_notes(bars, &with_unknown, pitches, values), std::nullopt);
}

TEST(ShiftBarIndexes, FreeReadingsFollowTheirBarsIntoThePageList) {
  const auto reading = [](std::size_t measure, bool ends_staff) {
    PendingReading r;
    r.measure = measure;
    r.ends_staff = ends_staff;
    return r;
  };
  std::vector<PendingReading> page = {reading(0, false)};
  // Bars 2 and 0 become 2 + 7 = 9 and 0 + 7 = 7, appended in their given order; the entry already
  // in the page list keeps its 0.
  shift_bar_indexes({reading(2, true), reading(0, false)}, page, 7);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[0].measure, 0u);
  EXPECT_EQ(page[1].measure, 9u);
  EXPECT_TRUE(page[1].ends_staff);
  EXPECT_EQ(page[2].measure, 7u);
  EXPECT_FALSE(page[2].ends_staff);
}

}  // namespace
}  // namespace tolvarine::score_reader
