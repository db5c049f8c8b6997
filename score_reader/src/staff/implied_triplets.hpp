#pragma once
// Triplets printed without a number: groups of a bar's chords that the beams
// and the spacing make look like triplets, for a bar whose values do not add
// up. Only geometry and written values are looked at; whether a group reads
// is the staff reader's to try.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "staff/chord_event.hpp"

namespace tolvarine::score_reader {

// (chord index, index of the longest beam its stem meets).
using BeamPair = std::pair<std::size_t, std::size_t>;

// At most two candidate sets of chord indices: the members of the evenly
// spaced beam groups of six (or three, unless `six_only`) plain values, then,
// with `with_rest_pairs`, those members followed by every beamed pair and the
// lone rest one spacing before it, when each pair finds its rest. `in_threes`
// is the value the meter in force groups in threes; a group of that value is
// not a candidate. Empty sets are left out.
std::vector<std::vector<std::size_t>> implied_triplet_candidates(std::span<const BeamPair> pairs,
                                                                 std::span<const ChordEvent> items,
                                                                 const std::function<bool(float)>& in_bar,
                                                                 std::optional<Frac> in_threes, float space,
                                                                 bool with_rest_pairs, bool six_only);

}  // namespace tolvarine::score_reader
