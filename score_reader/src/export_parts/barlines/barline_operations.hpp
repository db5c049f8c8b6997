#pragma once
// Comparing the bar lines of the staves of a system: a staff's measures as
// bar line positions, which bar positions a staff agreeing with a reference
// pattern has read, and taking listed measures out of a page.

#include <cstddef>
#include <span>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The measure references of every staff measure list, same order and lengths.
std::vector<std::vector<const Measure*>> measure_refs_of_rows(std::span<const std::vector<RowBar>> rows);

// The bar line positions of a staff: the `x0` of every measure followed by
// the `x1` of the last; none for a staff without measures.
std::vector<float> barline_positions_of_row(std::span<const Measure* const> row);
std::vector<std::vector<float>> barline_positions_of_rows(std::span<const std::vector<const Measure*>> rows);

// Whether two position lists have as many entries and every pair lies less
// than 0.005 apart.
bool same_barline_positions(std::span<const float> a, std::span<const float> b);

// For every position i of [first, end): whether some staff whose positions
// agree with `reference` has a read measure at i. Appended to `flags`.
void flag_read_positions(std::size_t first, std::size_t end, std::span<const std::vector<const Measure*>> rows,
                         std::span<const std::vector<float>> positions, std::span<const float> reference,
                         std::vector<bool>& flags);

// Removes from `measures` every measure with the staff of a listed measure
// and the bit pattern of its `x0`; the others keep their order.
void remove_listed_measures(std::vector<Measure>& measures, std::span<const Measure* const> listed);

}  // namespace tolvarine::score_reader
