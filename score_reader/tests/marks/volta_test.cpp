// The volta over a bar and the repeat signs at its edges.
#include "tolvarine/score_reader/marks/volta.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marks/mark_pages.hpp"
#include "notation_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

// Two systems of one staff each, two bars to a system; a staff index 5 lies
// past the page's staves.
PageNotation page_with(std::vector<VoltaMark> voltas, std::vector<RepeatBar> repeats) {
  PageNotation page;
  page.staves = {{0.1f, 0.15f, 0.1f, 0.9f, 0, std::nullopt}, {0.3f, 0.35f, 0.1f, 0.9f, 1, std::nullopt}};
  using testing::unread_bar;
  // The bars are unread because the lookups tested here need only a bar's staff and edges. Indices
  // 0 and 1 are the first system's bars, 2 the second's, and 3 the one past the staves.
  page.measures = {unread_bar(0, 0.1f, 0.5f), unread_bar(0, 0.5f, 0.9f), unread_bar(1, 0.1f, 0.5f),
                   unread_bar(5, 0.1f, 0.5f)};
  page.form.voltas = std::move(voltas);
  page.form.repeats = std::move(repeats);
  return page;
}

TEST(VoltaAtMeasure, VoltasAndRepeats) {
  // Runs over the whole first system, 0.1 to 0.9, and so over both its bars.
  const VoltaMark first_two{0, 0.1f, 0.9f, {1, 2}, true};
  const struct {
    const char* what;
    PageNotation page;
    // An index into page.measures, counted over all staves.
    std::size_t measure;
    // The volta's numbers, whether the bar is its first and its last, the flag carried over from
    // the mark, then the repeat signs at the bar's edges. A bar can be both first and last; {}
    // expects nothing at all.
    VoltaAtMeasure want;
  } cases[] = {
      {"a volta over two bars: its first", page_with({first_two}, {}), 0, {"1, 2", true, false, true, false, false}},
      {"a volta over two bars: its last", page_with({first_two}, {}), 1, {"1, 2", false, true, true, false, false}},
      {"ending 0.005 short still covers",
       page_with({{0, 0.5f, 0.895f, {2}, false}}, {}),
       1,
       {"2", true, true, false, false, false}},
      {"ending 0.02 short does not", page_with({{0, 0.5f, 0.88f, {2}, false}}, {}), 1, {}},
      {"a volta of another system", page_with({first_two}, {}), 2, {}},
      {"a system's first bar: a bracket after the clef and key covers it",
       page_with({{0, 0.2f, 0.5f, {2}, false}}, {}),
       0,
       {"2", true, true, false, false, false}},
      {"a system's first bar: a bracket from past its middle does not",
       page_with({{0, 0.35f, 0.5f, {2}, false}}, {}),
       0,
       {}},
      {"a later bar: a bracket starting inside it does not", page_with({{0, 0.6f, 0.9f, {2}, false}}, {}), 1, {}},
      {"a later bar: a bracket starting just past its bar line covers it",
       page_with({{0, 0.52f, 0.9f, {2}, false}}, {}),
       1,
       {"2", true, true, false, false, false}},
      {"the first covering volta counts",
       page_with({{1, 0.1f, 0.5f, {3}, false}, {0, 0.1f, 0.5f, {1}, false}, {0, 0.1f, 0.9f, {2}, true}}, {}),
       0,
       {"1", true, true, false, false, false}},
      {"repeat signs at both edges",
       page_with({}, {{0, 0.1f, true, false}, {0, 0.5f, false, true}}),
       0,
       {std::nullopt, false, false, false, true, true}},
      {"repeat signs just beside the edges",
       page_with({}, {{0, 0.105f, true, false}, {0, 0.495f, false, true}, {0, 0.5f, true, false}}),
       0,
       {}},
      {"repeat signs of another system", page_with({}, {{1, 0.1f, true, true}, {1, 0.5f, true, true}}), 0, {}},
      {"a bar of a staff past the staves meets marks of such staves only",
       page_with({{0, 0.1f, 0.5f, {1}, false}, {7, 0.1f, 0.5f, {4}, false}}, {{0, 0.1f, true, false}}),
       3,
       {"4", true, true, false, false, false}},
      {"a bar past the page's measures", page_with({first_two}, {{0, 0.1f, true, true}}), 9, {}},
  };
  // Volta edges have some room, repeat signs much less: a bracket ending 0.005 before the bar line
  // at 0.9 still covers the bar, while a sign 0.005 from an edge is not the bar's. A system's
  // first bar, 0.1 to 0.5, allows a bracket from 0.2 but not from 0.35, past its middle at 0.3. A
  // repeat starting at 0.5 belongs to the next bar, not to the one ending there.
  for (const auto& c : cases) EXPECT_EQ(volta_at_measure(c.page, c.measure), c.want) << c.what;
  EXPECT_EQ(pass_numbers_text({1, 12, 255}), (std::vector<std::string>{"1", "12", "255"}));
}

// LilyPond sets a first ending's hook a couple of spaces past the bar line
// after a bar of two voices: the ending still covers its bar, in both
// staves, and the second ending the two bars it runs over.
TEST(VoltaAtMeasure, EndingHookPastTheBarLine) {
  const std::vector<PageNotation> pages = testing::read_fixture_pages("mixed/ly_ending_hook_past_bar_line.pdf");
  // Stops the test before pages[0] is used when the fixture gives no page.
  ASSERT_EQ(pages.size(), 1u);
  std::size_t first = 0, second = 0;
  for (std::size_t m = 0; m < pages[0].measures.size(); ++m) {
    // A bar stands in measures once for each staff, so each printed bar under an ending is counted
    // twice.
    const VoltaAtMeasure v = volta_at_measure(pages[0], m);
    if (v.numbers == "1") ++first;
    if (v.numbers == "2") ++second;
  }
  // One bar in two staves.
  EXPECT_EQ(first, 2u);
  // Two bars in two staves.
  EXPECT_EQ(second, 4u);
}

// A place on a bar line belongs to the bar after it: x = 0.5 gives bar 1, as bar 0 ends there.
// Left of the first bar gives the first, and right of the last gives the last, so 0.7 on staff 1,
// whose only bar ends at 0.5, gives 2.
TEST(StaffMeasureAt, FirstBarEndingRightOfThePlace) {
  const PageNotation page = page_with({}, {});
  const struct {
    std::uint64_t staff;
    float x;
    // An index into page.measures, empty only for a staff without bars, here staff 2; staff 5 has
    // a bar and is found although the page lists no such staff.
    std::optional<std::size_t> want;
  } cases[] = {{0, 0.05f, 0}, {0, 0.3f, 0}, {0, 0.5f, 1}, {0, 0.95f, 1}, {1, 0.7f, 2}, {5, 0.2f, 3}, {2, 0.2f, {}}};
  for (const auto& c : cases) EXPECT_EQ(staff_measure_at(page, c.staff, c.x), c.want) << c.staff << " " << c.x;
}

}  // namespace
}  // namespace tolvarine::score_reader
