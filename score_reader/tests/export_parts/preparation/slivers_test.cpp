/*
 * Checks which narrow empty bars, slivers, are taken off a page before export. `find_slivers`
 * returns indices into the page's measures, and the cases move one property at a time across its
 * limits: width, nearness of a repeat, and agreement of the staves. The last test then checks that
 * the basic preparation removes those measures and leaves the rest of the reading alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "export_parts/export_test_support.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// A line of staves {0, 1}: two read bars, then an empty bar of `width` at
// 0.25 on both staves, then a read bar; `last` drops the bar after it. (At
// 0.25 the widths 0.03 and 0.06 come out no narrower in 32-bit floats.)
PageNotation two_staff_line(float width, bool last) {
  // Measures are stored staff by staff, which fixes the indices expected below: with four bars a
  // staff the empty ones are 2 and 6, with three (`last`) they are 2 and 5.
  PageNotation page = page_of_systems({0, 0});
  for (std::uint64_t s = 0; s < 2; ++s) {
    page.measures.push_back(read_bar(s, 0.1f, 0.2f));
    page.measures.push_back(read_bar(s, 0.2f, 0.25f));
    page.measures.push_back(unread_bar(s, 0.25f, 0.25f + width));
    if (!last) page.measures.push_back(read_bar(s, 0.25f + width, 0.9f));
  }
  return page;
}

TEST(Slivers, NarrowEmptyColumnsAtARepeatOrAtTheLineEndGo) {
  struct Case {
    std::string what;
    PageNotation page;
    std::vector<std::size_t> slivers;
  };
  auto with_repeat = [](PageNotation page, std::uint64_t staff, float x) {
    page.form.repeats.push_back({staff, x, false, true});
    return page;
  };
  // `i` indexes the measures as `two_staff_line` lays them out: 6 is the empty bar of staff 1 in a
  // full line, 5 the one in a line that ends there.
  auto changed = [](PageNotation page, std::size_t i, auto change) {
    change(page.measures[i]);
    return page;
  };
  // At a repeat a width of 0.05 goes and 0.06 stays; at the line end the limit is 0.03. The repeat
  // may stand at either edge: 0.305 is 0.005 from the right edge 0.3 and counts, 0.235 is 0.015
  // from the left edge 0.25 and does not.
  const std::vector<Case> cases = {
      {"0.05 wide at an end repeat of the line", with_repeat(two_staff_line(0.05f, false), 1, 0.25f), {2, 6}},
      {"the repeat near the right edge", with_repeat(two_staff_line(0.05f, false), 0, 0.305f), {2, 6}},
      {"0.06 wide at a repeat is a bar", with_repeat(two_staff_line(0.06f, false), 0, 0.25f), {}},
      {"a repeat 0.015 away does not count", with_repeat(two_staff_line(0.05f, false), 0, 0.235f), {}},
      {"a repeat of another line does not count",
       [&] {
         // The added staff has index 2 and belongs to another system, so a repeat at the same x
         // must not reach the line above.
         PageNotation p = two_staff_line(0.05f, false);
         p.staves.push_back(Staff{0.5f, 0.54f, 0.1f, 0.9f, 1, {}});
         return with_repeat(p, 2, 0.25f);
       }(),
       {}},
      {"0.05 wide at the line end stays", two_staff_line(0.05f, true), {}},
      {"0.029 wide at the line end goes", two_staff_line(0.029f, true), {2, 5}},
      {"0.03 wide at the line end stays", two_staff_line(0.03f, true), {}},
      {"0.02 wide inside the line without a repeat stays", two_staff_line(0.02f, false), {}},
      {"a read bar below keeps the column",
       changed(with_repeat(two_staff_line(0.05f, false), 0, 0.25f), 6, [](Measure& m) { m = read_bar(1, m.x0, m.x1); }),
       {}},
      {"another culprit below keeps the column",
       changed(with_repeat(two_staff_line(0.05f, false), 0, 0.25f), 6,
               [](Measure& m) { m.music = tl::unexpected(Culprit::Ambiguous); }),
       {}},
      {"edges 0.011 apart below keep the column",
       changed(two_staff_line(0.02f, true), 5, [](Measure& m) { m.x1 += 0.011f; }),
       {}},
      {"an empty bar on the second staff alone is no sliver",
       changed(two_staff_line(0.02f, true), 2, [](Measure& m) { m = read_bar(0, m.x0, m.x1); }),
       {}},
  };
  // A column goes as a whole or not at all; dropping the bar on one staff alone would leave the
  // staves with different bar counts.
  for (const Case& c : cases) EXPECT_EQ(find_slivers(c.page), c.slivers) << c.what;

  PageNotation one = page_of_systems({0});
  one.measures = {read_bar(0, 0.1f, 0.88f), unread_bar(0, 0.88f, 0.9f)};
  EXPECT_EQ(find_slivers(one), (std::vector<std::size_t>{1})) << "a one-staff line";
  EXPECT_TRUE(find_slivers(PageNotation{}).empty());
}

TEST(Slivers, PreparationCopiesOnlyWhenSomethingGoes) {
  const std::vector<PageNotation> plain = {two_staff_line(0.05f, true)};
  const PreparedPages kept = prepare_pages_basic(plain);
  EXPECT_FALSE(kept.changed);
  // The same address shows that unchanged pages are handed back by reference, without a copy.
  EXPECT_EQ(&kept.pages_or(plain), &plain);

  std::vector<PageNotation> pages = {two_staff_line(0.02f, true), two_staff_line(0.05f, true)};
  // This repeat is 0.03 from the sliver's right edge at 0.27, so the sliver goes for its place at
  // the line end. The repeat must outlive it.
  pages[0].form.repeats.push_back({0, 0.3f, true, false});
  const PreparedPages prepared = prepare_pages_basic(pages);
  ASSERT_TRUE(prepared.changed);
  const auto& out = *prepared.changed;
  ASSERT_EQ(out.size(), 2u);
  // Six measures less one sliver on each of the two staves.
  EXPECT_EQ(out[0].measures.size(), 4u);
  for (const Measure& m : out[0].measures) EXPECT_TRUE(m.music);
  EXPECT_EQ(out[0].form, pages[0].form);
  EXPECT_EQ(out[1], pages[1]);
}

}  // namespace
}  // namespace tolvarine::score_reader
