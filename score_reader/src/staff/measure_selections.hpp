#pragma once
// The scene's selections of measures: the bars dropped by index, the bars
// aligned and complete at an index, the lengths of read bars, the bars that
// were not read or hold notes, the notes that last to a bar's end, and the
// bars the document's meter pass revises. Each reads the lists it is given
// and keeps no state.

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

}  // namespace tolvarine::score_reader
