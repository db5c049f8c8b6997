// The part builder's grid: staves in vertical order, staff groups as slot
// ranges, slots strung together over the systems and cut into bar columns.

#include "export_parts/bar_grid/bar_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export_parts/builder/part_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::add_line;

TEST(BarGrid, StavesAreSortedByTopInTheTotalOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Staff> staves(6);
  const float tops[] = {0.5f, nan, 0.2f, 0.5f, -nan, 0.0f};
  for (std::size_t i = 0; i < 6; ++i) staves[i].top = tops[i];
  const std::size_t all[] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(sort_staves_by_top(all, staves), (std::vector<std::size_t>{4, 5, 2, 0, 3, 1}));
  const std::size_t some[] = {3, 0};  // equal tops keep the given order
  EXPECT_EQ(sort_staves_by_top(some, staves), (std::vector<std::size_t>{3, 0}));
}

TEST(BarGrid, GroupsBecomeSlotRangesByTheirLastStaff) {
  const std::size_t slots[] = {2, 3, 5};
  struct Case {
    Range group;
    std::vector<SlotRange> ranges;
  };
  const Case cases[] = {
      {{2, 4}, {{0, 2}}}, {{3, 5}, {}},                      // its last slot holds staff 5, not 4
      {{3, 6}, {}},                                          // would end beyond the three slots
      {{2, 6}, {}},       {{5, 6}, {{2, 3}}}, {{4, 6}, {}},  // its first staff is not in the system
      {{5, 4}, {{2, 2}}},                                    // end below start: empty when the staff before is end - 1
      {{3, 2}, {}},       {{2, 1}, {}},                      // nothing before the first slot
  };
  for (const Case& c : cases) {
    const Range groups[] = {c.group};
    EXPECT_EQ(group_slot_ranges(groups, slots), c.ranges) << c.group.start << "-" << c.group.end;
  }
}

// Two systems of two staves: three bars, then two.
std::vector<PageNotation> two_systems() {
  std::vector<PageNotation> pages(2);
  add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
  add_line(pages[1], 2, {{3, 4}, {3, 4}});
  return pages;
}

std::vector<SlotRow> rows_of(const std::vector<PageNotation>& pages) {
  std::vector<SlotRow> rows;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::size_t slots[] = {0, 1};
    rows.push_back(SlotRow{collect_system_measures(pages[p], p, slots), {}, p});
  }
  return rows;
}

TEST(BarGrid, SlotsAreStrungTogetherOverTheSystems) {
  const std::vector<PageNotation> pages = two_systems();
  const std::vector<SlotRow> rows = rows_of(pages);
  const auto offsets = system_bar_offsets(rows, 7);
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_EQ(offsets[0].first_bar, 7u);
  EXPECT_EQ(offsets[1].first_bar, 10u);
  EXPECT_EQ(offsets[1].page, 1u);
  const SlotBarLists lists = slot_bar_lists(rows, 1, 2);
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0].size(), 5u);
  EXPECT_EQ(lists[0][3].page, 1u);
  EXPECT_EQ(lists[0][3].staff, 1u);
}

TEST(BarGrid, BarColumnsAndTheCellsTheyPick) {
  const std::vector<PageNotation> pages = two_systems();
  SlotBarLists lists = slot_bar_lists(rows_of(pages), 0, 2);
  lists[1].pop_back();  // a shorter slot
  const auto columns = bar_columns(lists, 3, 5);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0][1], (MeasureKey{1, 1, pages[1].measures[2].x0}));
  EXPECT_EQ(columns[1][1], (MeasureKey{0, 0, 0.0f}));
  // Pages 0 and 1 had one and two staves before staves were added.
  const std::size_t before[] = {1, 2};
  const auto all = bar_columns(lists, 0, 5);
  EXPECT_EQ(cells_on_added_staves(all, before), (std::vector<PartCell>{{1, 0}, {1, 1}, {1, 2}}));
  std::vector<MeasureKey> asked;
  const auto rejected = cells_rejected_by(all, [&](const MeasureKey& k) {
    asked.push_back(k);
    return k.page == 0;
  });
  EXPECT_EQ(rejected, (std::vector<PartCell>{{0, 3}, {1, 3}, {0, 4}}));
  EXPECT_EQ(asked.size(), 10u);
}

TEST(BarGrid, NamesAndTheGroupsEverySystemHas) {
  PageNotation page;
  add_line(page, 3, {{3, 4}});
  page.staves[1].name = "Oboe";
  const std::size_t slots[] = {1, 0};
  EXPECT_EQ(staff_names(slots, page), (std::vector<std::optional<std::string>>{"Oboe", std::nullopt}));
  const std::vector<SlotRow> rows{{{}, {{0, 2}, {2, 3}}, 0}, {{}, {{2, 3}, {0, 2}}, 1}, {{}, {{0, 2}}, 2}};
  EXPECT_EQ(common_group_slots(rows), (std::vector<SlotRange>{{0, 2}}));
  const std::vector<SlotRow> ungrouped{{{}, {{0, 2}}, 0}, {{}, {}, 1}};
  EXPECT_TRUE(common_group_slots(ungrouped).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
