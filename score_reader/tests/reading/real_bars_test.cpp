// Which bars of a page reading are real bars of a staff.

#include <gtest/gtest.h>

#include <vector>

#include "reading/real_bars.hpp"

namespace tolvarine::score_reader {
namespace {

// A read bar gets music without notes, so these tests depend on whether a bar was read or empty
// and not on what it contains.
Measure bar(std::uint64_t staff, float x0, float x1, bool empty) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  if (empty) {
    m.music = unexpected(Culprit::Empty);
  } else {
    m.music = MeasureMusic{};
  }
  return m;
}

PageNotation two_staves(std::vector<Measure> bars) {
  PageNotation page;
  // Both staves run from x 0.1 to 0.9; these are the ends that an empty bar may touch.
  page.staves = {{0.1f, 0.15f, 0.1f, 0.9f, 0, {}}, {0.2f, 0.25f, 0.1f, 0.9f, 0, {}}};
  page.measures = std::move(bars);
  return page;
}

TEST(CountsAsBar, EmptyBarsAreDroppedOnlyAtTheEndTheyTouch) {
  struct Case {
    const char* name;
    std::vector<Measure> bars;
    std::vector<bool> counts;  // for staff 0, bar by bar
  };
  // An empty bar is dropped for touching a staff end, not for being first or last: 0.6 to 0.9
  // reaches the right end and is dropped, 0.6 to 0.8 stops short and counts. One from 0.3 to 0.6
  // between read bars counts as well.
  const Case cases[] = {
      {"empty start, two read bars",
       {bar(0, 0.1f, 0.2f, true), bar(0, 0.2f, 0.5f, false), bar(0, 0.5f, 0.9f, false)},
       {false, true, true}},
      {"empty bar in the middle",
       {bar(0, 0.1f, 0.3f, false), bar(0, 0.3f, 0.6f, true), bar(0, 0.6f, 0.9f, false)},
       {true, true, true}},
      {"empty last bar at the right end", {bar(0, 0.1f, 0.6f, false), bar(0, 0.6f, 0.9f, true)}, {true, false}},
      {"empty last bar short of the end", {bar(0, 0.1f, 0.6f, false), bar(0, 0.6f, 0.8f, true)}, {true, true}},
      {"the only bar, empty, over the whole staff", {bar(0, 0.1f, 0.9f, true)}, {false}},
      {"the only bar, empty, inside the staff", {bar(0, 0.2f, 0.8f, true)}, {true}},
      {"first empty bar not at the staff start", {bar(0, 0.2f, 0.5f, true), bar(0, 0.5f, 0.9f, false)}, {true, true}},
      {"bars of the other staff between", {bar(0, 0.1f, 0.2f, true), bar(1, 0.1f, 0.9f, false)}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageNotation page = two_staves(c.bars);
    // n is a position in the page's whole list, not within the staff, so the bar of staff 1 is
    // asked about too and gives false for staff 0.
    for (std::size_t n = 0; n < c.bars.size(); ++n) EXPECT_EQ(counts_as_bar(page, 0, n), c.counts[n]) << n;
    EXPECT_FALSE(counts_as_bar(page, 0, c.bars.size()));  // past the list
  }
}

TEST(CountsAsBar, ABarOnAStaffThePageDoesNotListCounts) {
  // Staff 7 has no entry in page.staves, so there are no ends for the empty bar to touch.
  const PageNotation page = two_staves({bar(7, 0.1f, 0.9f, true)});
  EXPECT_TRUE(counts_as_bar(page, 7, 0));
  EXPECT_FALSE(counts_as_bar(page, 0, 0));
}

TEST(CountsAsBarInPart, AnEdgeBarCountsUnderABarOfAnotherStaffOfThePart) {
  const PageNotation page = two_staves({bar(0, 0.1f, 0.3f, true), bar(0, 0.3f, 0.9f, false)});
  using PartBars = std::vector<std::vector<std::pair<const Measure*, std::uint64_t>>>;
  // The edge bar is 0.2 wide, from 0.1 to 0.3. The first bar covers 0.18 of it and half_off only
  // 0.05; own covers all of it but lies on the same staff, which does not help. PartBars holds
  // pointers, so these bars must outlive the calls.
  const Measure under = bar(1, 0.12f, 0.3f, false), half_off = bar(1, 0.25f, 0.5f, false),
                own = bar(0, 0.1f, 0.3f, false);
  const PartBars over = {{{&under, 1}}};
  const PartBars short_of_half = {{{&half_off, 1}}};
  const PartBars same_staff = {{{&own, 0}}};
  EXPECT_TRUE(counts_as_bar_in_part(page, 0, 0, over));
  EXPECT_FALSE(counts_as_bar_in_part(page, 0, 0, short_of_half));
  EXPECT_FALSE(counts_as_bar_in_part(page, 0, 0, same_staff));
  EXPECT_FALSE(counts_as_bar_in_part(page, 1, 0, over));  // a bar of another staff never counts
  EXPECT_FALSE(counts_as_bar_in_part(page, 0, 5, over));
}

}  // namespace
}  // namespace tolvarine::score_reader
