// Lines into rows of part slots, the staff-count census, and the tables the
// part builder keeps for a whole build.

#include "export_parts/builder/rows.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;
using testing::bar_of;

TEST(StaffCensus, BarsPerStaffCount) {
  EXPECT_TRUE(staff_count_census({}).empty());
  EXPECT_EQ(count_with_most_bars({}), std::nullopt);
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});  // 6 bars on a 2-staff line
  add_line(pages[1], 3, {{3, 4}, {3, 4}});          // 6 bars on a 3-staff line
  // A line whose only measure is an empty edge bar holds no bars.
  add_line(pages[1], 1, {{3, 4}});
  pages[1].measures.back().music = tl::unexpected(Culprit::Empty);
  const auto census = staff_count_census(pages);
  EXPECT_EQ(census, (std::map<std::size_t, std::size_t>{{2, 6}, {3, 6}}));
  EXPECT_EQ(count_with_most_bars(census), 2u);
}

TEST(StaffCensus, EmptyEdgeBarsCountWhereAnotherStaffHasABarThere) {
  PageNotation page;
  add_line(page, 2, {{1, 4}, {3, 4}, {3, 4}});
  bar_of(page, 1, 0).music = tl::unexpected(Culprit::Empty);
  const std::vector<std::size_t> line{0, 1};
  EXPECT_EQ(staff_bars(page, 0, 1).size(), 2u);
  const auto bars = line_staff_bars(page, 0, line);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].size(), 3u);
  EXPECT_EQ(bars[1].size(), 3u);
}

TEST(PartRows, LayoutNamesGroupsAndLineStarts) {
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  pages[0].staves[2].name = "Violin";
  pages[0].groups = {{0, 2}, {2, 4}};
  add_line(pages[1], 2, {{3, 4}});
  pages[1].groups = {{1, 2}};
  const PartRows rows = build_part_rows(pages, std::nullopt);
  EXPECT_TRUE(rows.problems.empty());
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_EQ(rows.names, (std::vector<std::optional<std::string>>{"Violin", std::nullopt}));
  EXPECT_EQ(rows.rows[0].groups, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}}));
  EXPECT_EQ(rows.rows[2].groups, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}}));
  const PartTables tables = build_part_tables(rows.rows, nullptr);
  EXPECT_EQ(tables.bar_count(), 6u);
  ASSERT_EQ(tables.starts.size(), 3u);
  EXPECT_EQ(tables.starts[1].first_bar, 2u);
  EXPECT_EQ(tables.starts[2].first_bar, 5u);
  EXPECT_EQ(tables.starts[2].page, 1u);
  EXPECT_EQ(tables.bar_sources[5], (std::vector<MeasureKey>{{1, 0, 0.1f}, {1, 1, 0.1f}}));
  EXPECT_EQ(tables.measure_positions.at(MeasureKey{0, 3, bar_of(pages[0], 3, 2).x0}), (PartCell{1, 4}));
}

TEST(PartRows, LinesThatDoNotFitTheLayout) {
  std::vector<PageNotation> pages(1);
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  add_line(pages[0], 1, {{3, 4}, {3, 4}});
  add_line(pages[0], 2, {{3, 4}, {3, 4}});
  // The lower staff of the last line holds one bar where the upper holds two.
  pages[0].measures.pop_back();
  bar_of(pages[0], 4, 0).x1 = 0.9f;
  const PartRows rows = build_part_rows(pages, std::nullopt);
  ASSERT_EQ(rows.problems.size(), 1u);
  EXPECT_EQ(rows.problems[0].kind.tag, ProblemKind::Tag::StaffCountDiffers);
  EXPECT_EQ(rows.problems[0].staff, 2u);
  std::vector<PartProblem> problems;
  check_part_rows(rows.rows, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind.tag, ProblemKind::Tag::StavesDisagree);
  EXPECT_EQ(problems[0].staff, 4u);
  // The lenient layout on two staves passes the one-staff line by.
  EXPECT_TRUE(build_part_rows(pages, 2).problems.empty());
  problems.clear();
  check_part_rows({}, problems);
  EXPECT_EQ(problems, (std::vector<PartProblem>{{0, 0, 0, ProblemKind::plain(ProblemKind::Tag::NothingToBuild)}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
