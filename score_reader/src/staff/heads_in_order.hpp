#pragma once
// The heads of a bar pitched left to right, as a musician reads them without
// the rhythm: an accidental holds for the rest of the bar on its step.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/accidental_maps.hpp"

namespace tolvarine::score_reader {

// What the caller knows of a head's pitch.
struct HeadPitchContext {
  std::function<std::optional<std::int32_t>(std::size_t head)> step;            // absolute step, or none
  std::function<std::int32_t(float x, std::int32_t step)> alteration_in_force;  // the key and what else holds
  std::function<std::int32_t(float x)> octave_shift;                            // in octaves
};

// (head, MIDI number) in x order (stable); the number is absent for a head
// without a step or outside 0 .. 255. `accidentals` maps a head to the
// alteration of the accidental placed on it.
std::vector<std::pair<std::size_t, std::optional<std::uint8_t>>> pitch_heads_in_order(
    std::span<const StaffSymbol> symbols, std::vector<std::size_t> heads, const AlterationMap& accidentals,
    const HeadPitchContext& context);

}  // namespace tolvarine::score_reader
