#pragma once
// Invisible rests for a staff whose bar holds only part of a beam group that
// runs over two staves: a rest where each note of the group stands on another
// staff, and rests that fill the bar before and after the group's run.
// Notes never move between staves. Page points, y down.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// One note of a cross-staff group, in time order: the staff it stands on
// (its key), its duration and its symbol's box.
struct GroupNote {
  std::uint64_t key = 0;
  Frac dur;
  float x = 0;
  float width = 0;
  float y = 0;
  float height = 0;
};

// The gap a/b split into plain note values, largest first (Whole to
// ThirtySecond, several wholes for a gap longer than one); none when the
// values down to a thirty-second do not add up to it exactly.
std::optional<std::vector<RestKind>> note_values_of(Frac gap);

// The rest kind whose value is exactly n/d; none for anything else.
std::optional<RestKind> rest_kind_of(Frac value);

// The rests before and after the run of `items` that starts at `onset` in a
// bar of `length`, spread evenly over the bar between start_x and end_x;
// none when no item stands on `key`, the run overruns the bar, or a gap is
// not a sum of plain values.
std::optional<std::vector<StaffSymbol>> rests_around_run(std::span<const GroupNote> items, std::uint64_t key,
                                                         Frac onset, Frac length, float start_x, float end_x);

// A rest at every item that stands on another staff than `key`, of the
// item's value (an eighth when its duration is not a plain value), so that
// the staff's voice keeps time through the notes drawn on the other staves;
// empty when none stands on `key`.
std::vector<StaffSymbol> value_items_for_other_staves(std::span<const GroupNote> items, std::uint64_t key);

}  // namespace tolvarine::score_reader
