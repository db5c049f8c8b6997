// The bars taken back from staves the staff reader read as notes though they
// are tablature.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "page/page_pass.hpp"
#include "page/page_test_support.hpp"
#include "scene/notation_scene.hpp"
#include "scene/tab_bars.hpp"
#include "staff/measure_selections.hpp"

namespace tolvarine::score_reader {
namespace {

using Offsets = std::vector<std::size_t>;
using Candidates = std::vector<TabCandidate>;

TEST(TabBars, TakenOnlyWhenTheWholeSystemIsTablature) {
  // Staves 0 and 1 form system 0, staff 2 system 1, staves 3 and 4 system 2.
  const std::vector<std::uint64_t> systems{0, 0, 1, 2, 2};
  const struct {
    const char* name;
    Candidates candidates;
    Offsets taken;
  } cases[] = {
      {"none", {}, {}},
      {"a lone staff system", {{2, 7}}, {7}},
      {"half a system", {{0, 0}}, {}},
      {"both staves of a system", {{0, 0}, {1, 3}}, {0, 3}},
      {"candidate order kept", {{4, 12}, {2, 7}, {3, 9}}, {12, 7, 9}},
      {"one whole system among halves", {{1, 3}, {2, 7}, {4, 12}}, {7}},
      {"a staff the page does not have", {{9, 1}, {2, 7}}, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tab_taken_staves(c.candidates, systems), c.taken);
    EXPECT_EQ(tab_taken_bars(c.candidates, {}, systems), c.taken);
  }
}

TEST(TabBars, AnOpeningSystemOfLoneHeadsIsAddedAfter) {
  const std::vector<std::uint64_t> systems{0, 0, 1};
  const struct {
    const char* name;
    Candidates candidates;
    Candidates opening;
    std::vector<std::uint64_t> systems;
    Offsets taken;
  } cases[] = {
      {"the whole first system", {}, {{1, 4}, {0, 0}}, systems, {4, 0}},
      {"after the first list", {{2, 9}}, {{0, 0}, {1, 4}}, systems, {9, 0, 4}},
      {"part of the first system", {{2, 9}}, {{0, 0}}, systems, {9}},
      {"no staves", {}, {{0, 0}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tab_taken_bars(c.candidates, c.opening, c.systems), c.taken);
  }
}

TEST(TabBars, DropsTheListedBarsKeepingTheOrderOfTheRest) {
  const struct {
    const char* name;
    Offsets drop;
    std::vector<std::uint64_t> left;  // the staff of each bar left
  } cases[] = {
      {"nothing", {}, {0, 1, 2, 3, 4}},       {"first and last", {4, 0}, {1, 2, 3}},
      {"listed twice", {2, 2}, {0, 1, 3, 4}}, {"past the end", {5, 99, 1}, {0, 2, 3, 4}},
      {"all", {0, 1, 2, 3, 4}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Measure> bars(5);
    for (std::size_t b = 0; b < bars.size(); ++b) bars[b].staff = b;
    drop_measures_by_index(bars, std::set<std::size_t>(c.drop.begin(), c.drop.end()));
    std::vector<std::uint64_t> left;
    for (const Measure& m : bars) left.push_back(m.staff);
    EXPECT_EQ(left, c.left);
  }
}

// A lone staff whose first two bars open with a clef and a time signature
// meets the rule for tablature read as notes, but its page holds no
// tablature: it keeps its first bar and carries its last. Guitar staves over
// real tablature keep every bar too.
TEST(TabBars, OnlyAPageWithTablatureGivesUpBars) {
  const struct {
    const char* file;
    std::vector<float> x0;  // of the bars left, as page fractions
    std::size_t carried;    // line-break entries handed to the next page
  } cases[] = {
      {"ly_clef_meter_starts.pdf", {0.122f, 0.304f, 0.422f}, 1},
      {"ly_tab.pdf", {0.122f, 0.403f, 0.560f}, 1},
      {"ly_guitar.pdf", {0.122f, 0.414f, 0.620f, 0.855f}, 1},
      {"ms_tab.pdf", {0.107f, 0.470f, 0.721f}, 1},
      {"tuxguitar_piece.pdf", {0.036f, 0.488f, 0.752f, 0.036f, 0.378f, 0.680f, 0.785f}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PagePrimitives primitives = testing::fixture_page(c.file);
    const PagePass pass = run_page_pass(primitives);
    ReadingContext context;
    const PageNotation page = build_notation_scene(pass, context);
    ASSERT_EQ(page.measures.size(), c.x0.size());
    for (std::size_t b = 0; b < c.x0.size(); ++b) EXPECT_NEAR(page.measures[b].x0, c.x0[b], 0.001f) << b;
    EXPECT_EQ(context.line_break_states.size(), c.carried);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
