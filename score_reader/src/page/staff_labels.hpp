#pragma once
// Two small readers of a page's layout: the name printed left of a staff
// (an instrument or voice), and a digit drawn as a filled outline instead of
// text (fret numbers), from its fill mask against twelve digit masks.

#include <cstdint>
#include <optional>
#include <string>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

std::optional<std::string> staff_label_text(const PagePrimitives& page, const StaffLines& staff, float x_scale,
                                            float y_scale);

struct OutlineDigit {
  bool confident = false;
  std::uint8_t digit = 0;  // meaningless when there was no candidate at all
  friend bool operator==(const OutlineDigit&, const OutlineDigit&) = default;
};
OutlineDigit read_outline_digit(const ShapeRecord& outline, float x_scale, float y_scale);

}  // namespace tolvarine::score_reader
