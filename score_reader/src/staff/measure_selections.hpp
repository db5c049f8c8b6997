#pragma once
// The scene's selections of systems, staves and measures: which systems go
// unnamed, the staves of a range, the bars aligned and complete at an index,
// the lengths of read bars, the notes that last to a bar's end, and the bars
// the document's meter pass revises. Each reads the lists it is given and
// keeps no state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "staff/staff_end_notes.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The systems of two or more staves of which at most one has a name that is
// not blank, each moved on by `offset`.
std::vector<Range> unnamed_systems(std::span<const Range> systems, std::span<const Staff> staves, std::uint64_t offset);

// For each staff index from `first` up to `end`: the staff when it has a
// name, none otherwise. The range lies within `staves`.
std::vector<const Staff*> staff_refs_in_range(std::span<const Staff> staves, std::size_t first, std::size_t end);

// The bottom of each indexed staff, in the order of the indices.
std::vector<float> staff_bottoms(std::span<const Staff> staves, std::span<const std::size_t> indices);

// Each flag with start plus the number of set flags before it.
std::vector<std::pair<std::uint8_t, std::uint64_t>> number_flags(std::span<const std::uint8_t> flags,
                                                                 std::uint64_t start);

// e - s + 1 differences v[k + 1] - v[k] from k = 0; none when s > e or when
// `values` is too short for them.
std::optional<std::vector<float>> consecutive_gaps(std::span<const float> values, std::size_t s, std::size_t e);

// Removes the measures whose index is in `indices`; the others keep their order.
void drop_measures_by_index(std::vector<Measure>& measures, const std::set<std::size_t>& indices);

// The indices of the lists whose measure `i` starts within 1e-4 of `x`, is
// read, and whose read length equals its expected length as stored.
std::vector<std::size_t> aligned_complete_measures(std::span<const std::span<const Measure>> lists, std::size_t i,
                                                   float x);

// The length of every read measure, in order.
std::vector<Frac> read_lengths(std::span<const Measure* const> measures);
// The same, leaving out lengths whose numerator is 0.
std::vector<Frac> nonzero_read_lengths(std::span<const Measure* const> measures);

// The measures that were not read or that hold at least one note.
std::vector<const Measure*> unread_or_filled_measures(std::span<const Measure> measures);

// Appends the pitch of every note, then every held note, of a read measure
// that lasts to the bar's end (its end reduced before it is compared).
void notes_ending_at_bar_end(const Measure& measure, std::vector<CarriedEnd>& out);

// Page by page, the measures of staves drawn as paths and every measure of a
// page that sets its meters as text: what the document's meter pass revises.
std::vector<Measure*> path_or_text_meter_measures(std::vector<PageNotation>& pages);

// Sorts pairs of fractions ascending by the first and then the second, a/b
// against c/d through the 64-bit products a*d and c*b; equal pairs keep
// their order.
void sort_by_fraction_pair(std::vector<std::pair<Frac, Frac>>& records);

}  // namespace tolvarine::score_reader
