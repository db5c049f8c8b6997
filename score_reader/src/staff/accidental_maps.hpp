#pragma once
// The accidentals of a staff that belong to neither a key signature nor an
// ornament, placed on the noteheads they alter: beside the head, or written
// over or under it outside the staff. An accidental that alters nothing the
// reader can see refuses its bar.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/culprit_mark.hpp"
#include "tolvarine/base/flat_map.hpp"

namespace tolvarine::score_reader {

// Notehead (symbol index) -> alteration, in head order.
using AlterationMap = base::FlatMap<std::size_t, std::int32_t>;

struct AccidentalMaps {
  AlterationMap beside;   // accidentals written before their head
  AlterationMap outside;  // accidentals written above or below the staff
};

struct AccidentalPlacementInput {
  std::span<const StaffSymbol> symbols;
  const StaffGeometry& geometry;
  std::span<const float> bar_xs;
  float first_note_x = 0;
  float typical_head_height = 0;
  bool accidental_option = false;
  std::set<std::size_t> taken;  // accidentals of signatures and ornaments
};

// Claims every accidental and appends a StrayAccidental mark for each that is
// placed nowhere and not ignored.
AccidentalMaps place_accidentals(const AccidentalPlacementInput& in, std::span<std::uint8_t> claimed,
                                 std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
