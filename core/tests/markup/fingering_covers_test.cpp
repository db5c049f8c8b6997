/*
 * Checks which printed fingerings get covered and how a stored bit set becomes the filter that
 * decides it. The filter's three flags stand for left hand, right hand and string numbers, in that
 * order, and the covers come back as the rectangles of the hidden categories.
 */
#include "tolvarine/core/markup/fingering_covers.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(FingeringCovers, FingeringMasks) {
  using C = score_reader::FingeringCategory;
  std::vector<score_reader::PageNotation> pages(1);
  pages[0].fingerings.fingerings = {{C::LeftHand, {1, 1, 2, 2}, "1", 0},
                                    {C::StringNumber, {3, 3, 4, 4}, "2", 0},
                                    {C::StringNumber, {5, 5, 6, 6}, "3", 0}};
  // The rectangles keep the order of the page's fingerings. An empty filter, or a page index past
  // the last page, gives an empty list.
  EXPECT_EQ(fingering_mask_rects(pages, 0, {false, false, true}),
            (std::vector<base::Rect>{{3, 3, 4, 4}, {5, 5, 6, 6}}));
  EXPECT_TRUE(fingering_mask_rects(pages, 0, {}).empty());
  EXPECT_TRUE(fingering_mask_rects(pages, 1, {true, true, true}).empty());
  EXPECT_EQ(fingering_mask_rects(pages, 0, {true, false, false}).size(), 1u);
}

TEST(FingeringCovers, FilterBits) {
  // Bits 0, 1 and 2 map to the three flags; 8 sets none of them, so higher bits are ignored.
  struct Case {
    std::uint8_t bits;
    bool left, right, strings;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
               {4, false, false, true},  {7, true, true, true},   {8, false, false, false}};
  for (const Case& c : cases) {
    const FingeringFilter f = fingering_filter_from_bits(c.bits);
    EXPECT_EQ(f.hide_left_hand, c.left) << int(c.bits);
    EXPECT_EQ(f.hide_right_hand, c.right) << int(c.bits);
    EXPECT_EQ(f.hide_string_numbers, c.strings) << int(c.bits);
  }
}

}  // namespace
}  // namespace tolvarine::core
