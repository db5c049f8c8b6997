// The report of how the lines of a score fit one layout of parts.

#include "tolvarine/score_reader/export_parts/line_report.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;

TEST(LineReport, NoBarsNoLayout) {
  EXPECT_EQ(line_layout_report({}), LineReport{});
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 1, {{3, 4}});
  pages[0].measures[0].music = tl::unexpected(Culprit::Empty);  // an empty edge bar
  EXPECT_EQ(line_layout_report(pages), LineReport{});
}

TEST(LineReport, ALineNoPartTakesIsLeftOut) {
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  add_line(pages[1], 1, {{3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}});
  add_line(pages[1], 2, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  const LineReport report = line_layout_report(pages);
  EXPECT_EQ(report.common_staff_count, 2u);
  EXPECT_EQ(report.staff_counts, (std::map<std::size_t, std::size_t>{{1, 6}, {2, 14}}));
  EXPECT_EQ(report.left_out_bars, 6u);
  EXPECT_TRUE(report.mixed_layouts);
  EXPECT_EQ(report.left_out_lines, (std::vector<LeftOutLine>{{1, 0, 1, 6, 0.1f}}));
  // Equal totals: the smaller count is the common one.
  std::vector<PageNotation> even(1);
  add_line(even[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  add_line(even[0], 3, {{3, 4}, {3, 4}});
  EXPECT_EQ(line_layout_report(even).common_staff_count, 2u);
}

}  // namespace
}  // namespace tolvarine::score_reader
