#pragma once
// The verdict of a bar from the confidences of its measures, the reason a bar
// cannot be written at all, the bars on staves the export added, and the
// numbers of the withheld bars as the document lists them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Per bar: 0 when the part builder withheld it or it has no measure, else the
// smallest confidence of its measures (one missing from the map counts 0).
// A bar is as good as its weakest staff.
std::vector<std::uint8_t> bar_levels(const std::vector<std::vector<MeasureKey>>& bar_keys,
                                     const ConfidenceMap& confidence, std::span<const std::size_t> withheld_bars);

// For every bar of level 0, in bar order: the first of its measures without
// a confidence, NotRead with the culprit of that measure in `pages` (Empty
// when it was read or is not there); when all have one, the bar's first
// measure with the part builder's reason for it (StavesDisagree without one).
std::vector<UnwrittenBar> unverified_bars(std::span<const std::uint8_t> levels,
                                          const std::vector<std::vector<MeasureKey>>& bar_keys,
                                          const ConfidenceMap& confidence,
                                          const std::map<std::size_t, ProblemKind>& withheld_reasons,
                                          std::span<const PageNotation> pages);

// The cells whose measure lies on a staff the export added to its page: the
// staff index is at or beyond the page's staff count before the filling (a
// page past `staff_counts` has none). Bar order, parts ascending.
std::vector<HiddenCell> added_staff_bars(const std::vector<std::vector<MeasureKey>>& bar_keys,
                                         std::span<const std::size_t> staff_counts);

// The first measure of every bar (a bar without one is skipped).
std::vector<MeasureKey> first_bar_keys(const std::vector<std::vector<MeasureKey>>& bar_keys);

// The printed numbers of the withheld bars (the first part's measures), in
// the list's order; an index past the first part's bars gives nothing.
std::vector<std::uint64_t> withheld_bar_numbers(std::span<const std::size_t> withheld_bars,
                                                std::span<const ExportPart> parts);

// When only the bars [first, end) of the first part are written, numbered
// anew from 1: each withheld number becomes the position of the first bar of
// the range printed with it; numbers not printed in the range are dropped.
std::vector<std::uint64_t> withheld_positions_in_range(std::span<const std::uint64_t> withheld_numbers,
                                                       std::span<const PartMeasure> first_part, std::size_t first,
                                                       std::size_t end);

}  // namespace tolvarine::score_reader
