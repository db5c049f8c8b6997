#pragma once
// Unseen rests for a staff of a piano's two braced staves whose voice is
// drawn on the other staff for part of a bar: where the other staff's notes
// stand and this staff has nothing, this staff's voice rests for as long as
// those notes last (the engravers draw no rest there). Page points, y down.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// A chord, note or rest of a bar: its x and its value (and its onset in the
// bar, where read).
struct BarColumn {
  BarColumn() = default;
  BarColumn(float at, Frac value, std::optional<Frac> start = std::nullopt) : x(at), dur(value), onset(start) {}
  float x = 0;
  Frac dur;
  std::optional<Frac> onset;
};

// Where a rest goes: at the other staff's columns where this staff has
// nothing (`Gaps`), also where it holds only other values (`OtherValues`: the
// moved notes a voice of their own beside this staff's), at each of them
// (`Every`), or where this staff has nothing and none of its notes still
// sounds (`Silent`: a note of this staff standing at a column of the other
// staff whose onset is read lasts over the columns that start before it ends).
enum class RestColumns : std::uint8_t { Gaps, OtherValues, Every, Silent };

// A rest like `like` (its width, height and y) at the columns of `other` that
// `which` names, a column being the notes of `other` within `near` of its
// first, of its shortest value; a column of `own` stands at an x within
// `near` of it. None when a rest is not a plain value, or there is none.
std::optional<std::vector<StaffSymbol>> rests_at_other_staff_columns(std::span<const BarColumn> own,
                                                                     std::span<const BarColumn> other, float near,
                                                                     RestColumns which, const StaffSymbol& like);

// Whether the piece's first bar, with `own` on this staff and `other` on the
// other, is a pickup rather than a bar a voice left for the other staff: short
// of `meter` read as one voice (its columns one after the other, of their
// shortest values) on both staves, with both staves' first notes at one x
// (within `beside`: a head set beside its second).
bool opens_as_pickup(std::span<const BarColumn> own, std::span<const BarColumn> other, Frac meter, float near,
                     float beside);

}  // namespace tolvarine::score_reader
