#pragma once
// The printed fingerings the user hides: the rectangles of a page's read
// fingerings to paint over, by category.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

struct FingeringFilter {
  bool hide_left_hand = false;
  bool hide_right_hand = false;
  bool hide_string_numbers = false;
};

// The filter kept as three bits (left hand 1, right hand 2, string numbers
// 4); a value beyond the three bits hides nothing.
FingeringFilter fingering_filter_from_bits(std::uint8_t bits);

// In the page's order, the rectangle of every fingering whose category the
// filter hides; none for a page the reading does not hold.
std::vector<base::Rect> fingering_mask_rects(std::span<const score_reader::PageNotation> pages,
                                             std::uint64_t page_index, FingeringFilter filter);

}  // namespace tolvarine::core
