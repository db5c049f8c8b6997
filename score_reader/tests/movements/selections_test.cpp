// The selections of the movement finder.

#include "movements/selections.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tolvarine::score_reader {
namespace {

// The range leaves out its end, so 2 to 2 is empty although staff 2 is in system 1. Results index
// the whole list and do not count from the start of the range.
TEST(SystemStaffIndices, TheStavesOfOneSystemInARange) {
  std::vector<Staff> staves(5);
  const std::uint64_t systems[] = {0, 0, 1, 1, 0};
  for (std::size_t i = 0; i < staves.size(); ++i) staves[i].system = systems[i];
  EXPECT_EQ(system_staff_indices(staves, 0, 5, 0), (std::vector<std::size_t>{0, 1, 4}));
  EXPECT_EQ(system_staff_indices(staves, 1, 4, 1), (std::vector<std::size_t>{2, 3}));
  EXPECT_TRUE(system_staff_indices(staves, 2, 2, 1).empty());
}

// Unset entries do not count towards n, the order of the list is kept, and an n beyond the set
// values returns what there is.
TEST(FirstFlaggedValues, TheFirstNThatAreSet) {
  const std::vector<std::optional<std::uint32_t>> records = {std::nullopt, 12, std::nullopt, 1, 40};
  EXPECT_EQ(first_flagged_values(records, 2), (std::vector<std::uint32_t>{12, 1}));
  EXPECT_EQ(first_flagged_values(records, 9), (std::vector<std::uint32_t>{12, 1, 40}));
  EXPECT_TRUE(first_flagged_values(records, 0).empty());
}

// The second member is the key, compared unsigned, so the largest 64-bit value comes first. Under
// equal keys the signed first member rises: -3 before 2.
TEST(SortBarMarks, LargestKeyFirstThenSmallestValue) {
  std::vector<std::pair<std::int32_t, std::uint64_t>> marks = {
      {5, 1}, {-3, 4}, {2, 4}, {7, std::numeric_limits<std::uint64_t>::max()}, {-9, 1}};
  sort_bar_marks(marks);
  EXPECT_EQ(marks, (std::vector<std::pair<std::int32_t, std::uint64_t>>{
                       {7, std::numeric_limits<std::uint64_t>::max()}, {-3, 4}, {2, 4}, {-9, 1}, {5, 1}}));
}

TEST(SortTextBoxes, ByBottomThenLeftUnderTheTotalOrder) {
  struct Box {
    float x0, y1;
    int id;
  };
  // A plain < is no valid sort order once a NaN is present. The total order puts -NaN first, then
  // -0 before +0, the numbers, and NaN last.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Box> boxes = {{5, 20, 0}, {1, 20, 1}, {0, 10, 2}, {0, nan, 3}, {0, -nan, 4}, {0, 0.0f, 5}, {0, -0.0f, 6}};
  sort_text_boxes(boxes);
  std::vector<int> order;
  for (const Box& b : boxes) order.push_back(b.id);
  EXPECT_EQ(order, (std::vector<int>{4, 6, 5, 2, 1, 0, 3}));
}

TEST(FreeTextBoxes, TextsWithoutAFlagScaledToPoints) {
  const std::vector<PageText> texts = {{"Sonata", {0.1f, 0.05f, 0.3f, 0.08f}, 0.02f},
                                       {"junk", {0.2f, 0.1f, 0.4f, 0.2f}, 0.01f},
                                       {"II.", {0.5f, 0.25f, 0.6f, 0.5f}, 0.03f}};
  // The third text lies past the flags: clear.
  const std::vector<std::uint8_t> flags = {0, 1};
  // x is scaled by the width, y and the text size by the height: 0.1 * 600 = 60 and 0.02 * 800 =
  // 16. The expected lines list both x values before both y values.
  const std::vector<TextLine> got = free_text_boxes(texts, flags, 600, 800);
  const std::vector<TextLine> want = {{60, 180, 40, 64, 16, "Sonata"}, {300, 360, 200, 400, 24, "II."}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(free_text_boxes(texts, {}, 1, 1).size(), 3u);
}

}  // namespace
}  // namespace tolvarine::score_reader
