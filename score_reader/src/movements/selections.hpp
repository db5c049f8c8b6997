#pragma once
// The selections the movement finder rests on: the staves of a system, the
// first values that are set, the order of bar-edge tallies and the order of
// text boxes down the page.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The indices from `first` up to `end` whose staff's system is `s`; the
// range lies within `staves`.
std::vector<std::size_t> system_staff_indices(std::span<const Staff> staves, std::size_t first, std::size_t end,
                                              std::uint64_t s);

// The letters of a heading (every alphabetic character), lower-cased: how a
// running title repeated over pages is told apart from a real heading.
std::string heading_letters(const std::string& text);

// The values of the first `n` records that have one.
std::vector<std::uint32_t> first_flagged_values(std::span<const std::optional<std::uint32_t>> records, std::size_t n);

// (value, key) tallies by key, largest first, and equal keys by value,
// smallest first.
void sort_bar_marks(std::vector<std::pair<std::int32_t, std::uint64_t>>& marks);

// A line of the page's text in page points: its box, size and text.
struct TextLine {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, size = 0;
  std::string text;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};
// Every text whose flag is clear (a text past the end of `flags` counts as
// clear), its box and size scaled by `sx` and `sy`, in text order.
std::vector<TextLine> free_text_boxes(std::span<const PageText> texts, std::span<const std::uint8_t> flags, float sx,
                                      float sy);

// Boxes (with `x0` and `y1` fields: left and bottom) down the page by their
// bottom, then left to right, both under the total order of floats; equal
// boxes keep their order.
template <typename Box>
void sort_text_boxes(std::vector<Box>& boxes) {
  base::sort_stable(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    if (base::total_less(a.y1, b.y1)) return true;
    if (base::total_less(b.y1, a.y1)) return false;
    return base::total_less(a.x0, b.x0);
  });
}

}  // namespace tolvarine::score_reader
