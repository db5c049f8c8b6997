/*
 * Turns a three-bit setting into a filter and uses it to collect the rectangles of one page's
 * fingerings that are to be hidden, in their stored order.
 */
#include "tolvarine/core/markup/fingering_covers.hpp"

namespace tolvarine::core {

FingeringFilter fingering_filter_from_bits(std::uint8_t bits) {
  // A value above 7 gives the default filter as a whole; its low bits are not used. So 5 sets the
  // first and third flags, but 13, which has the same low bits, does not.
  if (bits > 7) return {};
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

std::vector<base::Rect> fingering_mask_rects(std::span<const score_reader::PageNotation> pages,
                                             std::uint64_t page_index, FingeringFilter filter) {
  std::vector<base::Rect> out;
  if (!filter.hide_left_hand && !filter.hide_right_hand && !filter.hide_string_numbers) return out;
  if (page_index >= pages.size()) return out;
  using C = score_reader::FingeringCategory;
  for (const auto& f : pages[page_index].fingerings.fingerings) {
    const bool hide = (f.category == C::LeftHand && filter.hide_left_hand) ||
                      (f.category == C::RightHand && filter.hide_right_hand) ||
                      (f.category == C::StringNumber && filter.hide_string_numbers);
    if (hide) out.push_back(f.rect);
  }
  return out;
}

}  // namespace tolvarine::core
