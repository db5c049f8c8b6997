// The bars of a reading: the measures of a system's staves that sound
// together, in reading order.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tolvarine/score_reader/bars/reading_bars.hpp"

namespace tolvarine::score_reader {
namespace {

using Indices = std::vector<std::uint64_t>;

// A measure that is not empty gets default music without notes, which is enough for it to count as
// a bar: pairing depends on the edges and on emptiness, not on what the bar contains.
Measure measure(std::uint64_t staff, float x0, float x1, bool empty = false) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  if (empty) m.music = unexpected(Culprit::Empty);
  else m.music = MeasureMusic{};
  return m;
}

// Each entry of `systems` is one staff and its value is that staff's system number. The measures
// keep the order given, and the indices expected below refer to it.
PageNotation page_with(std::vector<std::uint64_t> systems, std::vector<Measure> measures) {
  PageNotation p;
  float top = 0.1f;
  for (std::uint64_t s : systems) {
    p.staves.push_back({top, top + 0.04f, 0.1f, 0.9f, s, {}});
    top += 0.1f;
  }
  p.measures = std::move(measures);
  return p;
}

// Leaves out the edges, which have a test of their own. `system` is the rank of the system on its
// page and `bar` counts from 0 again in each system.
struct Bar {
  Indices measures;
  std::uint64_t page, system, bar;
  friend bool operator==(const Bar&, const Bar&) = default;
};

std::vector<Bar> bars_of(const std::vector<PageNotation>& pages) {
  std::vector<Bar> out;
  for (const ReadingBar& b : collect_bars(pages)) out.push_back({b.measures, b.page, b.system, b.bar});
  return out;
}

TEST(ReadingBars, MeasuresOfASystemGoTogether) {
  struct Case {
    const char* name;
    std::vector<PageNotation> pages;
    std::vector<Bar> bars;
  };
  // Indices in a bar go by staff, not by place in the list, hence {1, 0} in the first case. Where
  // staff 1 has bars at 0.1 to 0.5 and 0.52 to 0.88 against three reference bars, its second
  // measure, index 4, pairs with the second bar by position and with the third because they line
  // up, so one measure may appear in two bars. System numbers 3 and 1 become ranks 1 and 0.
  const Case cases[] = {
      {"two staves, bars listed out of order",
       {page_with({0, 0},
                  {measure(1, 0.5f, 0.9f), measure(0, 0.5f, 0.9f), measure(0, 0.1f, 0.5f), measure(1, 0.1f, 0.5f)})},
       {{{2, 3}, 0, 0, 0}, {{1, 0}, 0, 0, 1}}},
      {"no staves, then a page with bars",
       {page_with({}, {}), page_with({0}, {measure(0, 0.1f, 0.5f)})},
       {{{0}, 1, 0, 0}}},
      {"a system without bars keeps its ordinal", {page_with({0, 1}, {measure(1, 0.1f, 0.5f)})}, {{{0}, 0, 1, 0}}},
      {"the first staff with bars is the reference", {page_with({0, 0}, {measure(1, 0.1f, 0.5f)})}, {{{0}, 0, 0, 0}}},
      {"a staff with fewer bars that do not line up adds nothing beyond its last",
       {page_with({0, 0},
                  {measure(0, 0.1f, 0.3f), measure(0, 0.3f, 0.5f), measure(0, 0.5f, 0.9f), measure(1, 0.1f, 0.2f)})},
       {{{0, 3}, 0, 0, 0}, {{1}, 0, 0, 1}, {{2}, 0, 0, 2}}},
      {"a bar that lines up is found beyond the position",
       {page_with({0, 0}, {measure(0, 0.1f, 0.3f), measure(0, 0.3f, 0.5f), measure(0, 0.5f, 0.9f),
                           measure(1, 0.1f, 0.5f), measure(1, 0.52f, 0.88f)})},
       {{{0, 3}, 0, 0, 0}, {{1, 4}, 0, 0, 1}, {{2, 4}, 0, 0, 2}}},
      {"a reference bar of no width pairs by position",
       {page_with({0, 0}, {measure(0, 0.5f, 0.5f), measure(1, 0.5f, 0.5f)})},
       {{{0, 1}, 0, 0, 0}}},
      {"a bar of empty measures takes no ordinal",
       {page_with({0, 0}, {measure(0, 0.1f, 0.5f, true), measure(1, 0.1f, 0.5f, true), measure(0, 0.5f, 0.9f),
                           measure(1, 0.5f, 0.9f, true)})},
       {{{2, 3}, 0, 0, 0}}},
      {"equal left edges keep page order",
       {page_with({0}, {measure(0, 0.1f, 0.2f), measure(0, 0.1f, 0.3f)})},
       {{{0}, 0, 0, 0}, {{1}, 0, 0, 1}}},
      {"systems by ascending number",
       {page_with({3, 1}, {measure(0, 0.1f, 0.5f), measure(1, 0.1f, 0.5f)})},
       {{{1}, 0, 0, 0}, {{0}, 0, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bars_of(c.pages), c.bars);
  }
}

TEST(ReadingBars, EdgesAreTheReferenceBars) {
  // The lower staff's measure comes first in the list, yet the edges must be those of the upper
  // staff, 0.1 and 0.5, and not 0.12 and 0.48.
  const std::vector<PageNotation> pages = {page_with({0, 0}, {measure(1, 0.12f, 0.48f), measure(0, 0.1f, 0.5f)})};
  const auto bars = collect_bars(pages);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].x0, 0.1f);
  EXPECT_EQ(bars[0].x1, 0.5f);
  // Any ordering comparison with NaN is false, so a plain `<` on the left edges is no strict weak
  // ordering, which the standard sorts require.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A bar with a NaN edge sorts after the others instead of breaking the sort.
  const std::vector<PageNotation> odd = {page_with({0}, {measure(0, nan, 0.2f), measure(0, 0.1f, 0.2f)})};
  EXPECT_EQ(bars_of(odd), (std::vector<Bar>{{{1}, 0, 0, 0}, {{0}, 0, 0, 1}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
