/*
 * Estimates the size of a text box from character counts, without font metrics, and detects
 * right-to-left text.
 */
#include "tolvarine/core/markup/geometry/text_box.hpp"

#include <algorithm>
#include <cstddef>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

// The longest line sets the width and the line count the height: "ab\nabcd" at size 10 gives 24 by
// 24. Empty text still counts as one line.
base::Point text_box_size(std::string_view text, float size) {
  std::size_t lines = 1, longest = 0, current = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (base::next_scalar(text, pos) == U'\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  return {0.6f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

// One matching character anywhere is enough. The ranges skip the Arabic digits 0660-0669 and
// 06F0-06F9, so digits alone return false.
bool text_reads_right_to_left(std::string_view text) {
  constexpr char32_t ranges[][2] = {{0x0591, 0x05C7}, {0x05D0, 0x05EA}, {0x05EF, 0x05F4}, {0x0600, 0x065F},
                                    {0x066A, 0x06EF}, {0x06FA, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF},
                                    {0xFB1D, 0xFB4F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10EC0, 0x10EFF}};
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = base::next_scalar(text, pos);
    for (const auto& r : ranges)
      if (c >= r[0] && c <= r[1]) return true;
  }
  return false;
}

}  // namespace tolvarine::core
