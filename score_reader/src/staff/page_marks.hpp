#pragma once
// Marks the scene finds on a page and hands to every staff: tuplet numbers
// with their brackets, and ottava lines (the page pass's own records).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// The beam a tuplet's bracket or stems were linked to.
struct TupletGroup {
  std::size_t beam = 0;  // index into the page's beams
  friend bool operator==(const TupletGroup&, const TupletGroup&) = default;
};

// A tuplet number of the page.
struct TupletMark {
  std::optional<TupletGroup> group;
  float x0 = 0, x1 = 0;  // horizontal extent
  float x = 0, y = 0;    // the number
  std::uint8_t valid = 0;
  std::uint8_t normal = 0;     // normal notes the tuplet stands for
  std::uint8_t direction = 0;  // stem direction of its notes: 0 down, 1 up
  std::uint8_t stem_side = 0;  // the number stands on the stem side
  std::uint8_t actual = 0;     // the number written
  friend bool operator==(const TupletMark&, const TupletMark&) = default;
};

// An ottava line of the page: resolved ones carry their shift in octaves,
// the others refuse the bars they span.
using OttavaLine = page::OttavaLine;

}  // namespace tolvarine::score_reader
