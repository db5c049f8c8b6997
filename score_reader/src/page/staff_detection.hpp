#pragma once
// Staves found from a page's horizontal segments: rows of segments at one
// height, runs of evenly spaced rows that overlap, trimmed of short rows and
// rows starting far to the right, taken when the wanted number of lines is
// left.

#include <cstdint>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// The staves of `lines` lines (at least 2) of a page `width` by `height`
// points (each at least 1), top to bottom.
std::vector<StaffLines> find_staves(const PagePrimitives& page, float width, float height, std::uint8_t lines);

}  // namespace tolvarine::score_reader
