// The note head a fingering belongs to.

#include "export_parts/fingering/head_ranking.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::score_reader {
namespace {

// A staff 0.4 high (spaces of 0.1) and a fingering centred at (1, 1).
PageNotation one_staff(float height = 0.4f) {
  PageNotation page;
  page.staves.push_back(Staff{0.5f, 0.5f + height, 0, 2, 0, std::nullopt});
  return page;
}

DetectedFingering at_one(std::uint64_t staff = 0) {
  DetectedFingering f;
  f.rect = Rect{0.95f, 0.95f, 1.05f, 1.05f};
  f.staff_index = staff;
  return f;
}

TEST(HeadRanking, DistancesCountAHorizontalOffsetLess) {
  const HeadCandidate heads[] = {{0, 0, 0, 1.0f, 0.8f}, {0, 1, 3, 1.27f, 1.0f}};
  const std::vector<RankedHead> ranked = rank_heads(heads, 1.0f, 1.0f, 0.1f);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_NEAR(ranked[0].distance, 2.0f, 1e-5f);  // two spaces above
  EXPECT_NEAR(ranked[1].distance, 2.0f, 1e-5f);  // 2.7 spaces aside
  EXPECT_EQ(ranked[1].bar, 1u);
  EXPECT_EQ(ranked[1].head, 3u);
}

TEST(HeadRanking, TheNearestHeadMustBeCloseAndClear) {
  struct Case {
    std::vector<float> distances;
    std::optional<std::size_t> taken;  // head index
  };
  const Case cases[] = {
      {{2.5f}, 0},
      {{2.51f}, std::nullopt},
      {{1.0f, 1.5f}, 0},
      {{1.0f, 1.49f}, std::nullopt},
      {{1.5f, 1.0f}, 1},             // sorted first
      {{1.0f, 1.0f}, std::nullopt},  // a tie is never clear
      {{0.0f, 0.0f}, 0},             // unless both are at the head itself
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<RankedHead> ranked;
    for (std::size_t i = 0; i < c.distances.size(); ++i) ranked.push_back({0, 0, c.distances[i], i});
    sort_by_distance(ranked);
    const std::optional<RankedHead> head = nearest_clear_head(ranked);
    EXPECT_EQ(head ? std::optional(head->head) : std::nullopt, c.taken) << c.distances.size();
  }
}

TEST(HeadRanking, EqualDistancesKeepTheirOrder) {
  std::vector<RankedHead> ranked{
      {0, 0, std::nanf(""), 0}, {0, 0, 1.0f, 1}, {0, 0, 0.5f, 2}, {0, 0, 1.0f, 3}, {0, 0, 0.0f, 4}};
  sort_by_distance(ranked);
  std::vector<std::size_t> order;
  for (const RankedHead& r : ranked) order.push_back(r.head);
  EXPECT_EQ(order, (std::vector<std::size_t>{4, 2, 1, 3, 0}));  // a NaN distance last
}

TEST(HeadRanking, AFingeringNeedsAStaffWithHeight) {
  const HeadCandidate heads[] = {{0, 0, 0, 1.0f, 1.1f}};
  EXPECT_TRUE(fingering_head(one_staff(), at_one(), heads));
  EXPECT_FALSE(fingering_head(one_staff(0), at_one(), heads));  // top equals bottom
  EXPECT_FALSE(fingering_head(one_staff(), at_one(1), heads));  // no such staff
  EXPECT_FALSE(fingering_head(one_staff(), at_one(), {}));
}

}  // namespace
}  // namespace tolvarine::score_reader
