#pragma once
// Multi-bar rests: a thick bar on the staff's middle line drawn as a glyph,
// as a thick line or between two short strokes, with its count of bars
// written above the staff. The count stays a number: nothing here makes one
// bar per counted bar.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "staff/culprit_mark.hpp"

namespace tolvarine::score_reader {

struct MultiBarRest {
  float x = 0;                         // centre
  std::optional<std::uint32_t> count;  // bars; present when read and the bar holds no notes
  friend bool operator==(const MultiBarRest&, const MultiBarRest&) = default;
};

struct MultiBarRestInput {
  std::span<const StaffSymbol> symbols;
  const StaffGeometry& geometry;
  std::span<const float> bar_xs;
  std::span<const ChordEvent> events;
  std::span<const BeamLine> beams;
  std::span<const StemLine> stems;  // usable
};

// The rests in candidate order (glyphs, lines, stroke pairs); claims the
// glyphs and the digits read, and marks DoesNotFill where a glyph shares its
// bar with notes.
std::vector<MultiBarRest> find_multi_bar_rests(const MultiBarRestInput& in, std::span<std::uint8_t> claimed,
                                               std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
