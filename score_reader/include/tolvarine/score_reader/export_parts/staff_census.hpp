#pragma once
// The lines of a page, the measures of a staff that count as bars, and the
// census of bars per staff count that the part layout is chosen from.

#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The staves of a page grouped by `system`, lines in ascending `system`
// order, staff indices in page order within a line.
std::vector<std::vector<std::size_t>> page_lines(const PageNotation& page);
// The same lines, the staves of each sorted by `top` (stable, floats in their
// IEEE 754 total order).
std::vector<std::vector<std::size_t>> page_lines_top_down(const PageNotation& page);

// The measures of one staff that count as bars, in the order of the page's
// measures: every one but an unread Empty measure standing first at the
// staff's left edge or last at its right edge.
std::vector<RowBar> staff_bars(const PageNotation& page, std::size_t page_index, std::size_t staff);

// As staff_bars, except that such an edge measure still counts when a bar of
// another staff of the line (`line_bars`, one list per staff of `line`)
// overlaps it by more than half of the narrower width.
std::vector<RowBar> staff_bars_overlap(const PageNotation& page, std::size_t page_index, std::size_t staff,
                                       std::span<const std::size_t> line,
                                       std::span<const std::vector<RowBar>> line_bars);

// The bars of every staff of a line, in the order of `line`; counted again
// with the overlap rule when the staves disagree in their number of bars.
std::vector<std::vector<RowBar>> line_staff_bars(const PageNotation& page, std::size_t page_index,
                                                 std::span<const std::size_t> line);

// Staff count -> bars on the lines of that many staves (lines without bars
// leave no trace).
std::map<std::size_t, std::size_t> staff_count_census(std::span<const PageNotation> pages);

// The staff count with most bars, the smaller count on equal totals; none
// for an empty census.
std::optional<std::size_t> count_with_most_bars(const std::map<std::size_t, std::size_t>& census);

}  // namespace tolvarine::score_reader
