#pragma once
// Stemless notes and rests: whole notes, breves and their like grouped into
// chords, and every rest, each with its dots. Heads that need a stem and
// have none, and harmonic diamonds, leave marks instead.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "staff/chord_event.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/stem_chords.hpp"

namespace tolvarine::score_reader {

struct StemlessInput {
  const DotContext& dots;
  std::span<const std::optional<std::size_t>> stem_of;  // per symbol
};

// Appends the stemless chords, then the rests, to `events`; claims what it
// reads.
void read_stemless_chords_and_rests(const StemlessInput& in, std::span<std::uint8_t> claimed,
                                    std::vector<ChordEvent>& events, std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
