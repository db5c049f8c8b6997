#pragma once
// Staves found from a page's horizontal segments: rows of segments at one
// height, runs of evenly spaced rows that overlap, trimmed of short rows and
// rows starting far to the right, taken when the wanted number of lines is
// left.

#include <cstdint>
#include <span>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// The staves of `lines` lines (at least 2) of a page `width` by `height`
// points (each at least 1), top to bottom. With `unmade`, the runs of three
// rows or more, evenly spaced, that were tried as a staff and not taken,
// clear of every staff found (`lines` their count of rows).
std::vector<StaffLines> find_staves(const PagePrimitives& page, float width, float height, std::uint8_t lines,
                                    std::vector<StaffLines>* unmade = nullptr);

// A page's staves of five lines, with the runs not taken (`unmade` above),
// and its tablature staves of six, as `find_staves` finds each; the rows
// are gathered once for both.
struct StavesAndTablature {
  std::vector<StaffLines> staves, unmade, tab_staves;
};
StavesAndTablature find_staves_and_tablature(const PagePrimitives& page, float width, float height);

// The staves lost on a page: of the runs `find_staves` could not make a
// staff of, those clear of every staff and tablature staff found, spaced as
// a staff of the page is and half as long at least (or, on a page where no
// staff was found, of four rows or more). Such rows are a staff whose lines
// other marks hide or cross.
std::vector<StaffLines> lost_staves(std::span<const StaffLines> unmade, std::span<const StaffLines> staves,
                                    std::span<const StaffLines> tab_staves);

}  // namespace tolvarine::score_reader
