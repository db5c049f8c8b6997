#pragma once
// What the symbol phases of the staff reader left unexplained: unclaimed
// symbols that matter to the music, ottava lines the page did not resolve,
// and stemless chords of cue-sized heads. Each leaves a culprit mark on its
// bar.

#include <cstdint>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/page_marks.hpp"

namespace tolvarine::score_reader {

struct LeftoverInput {
  std::span<const StaffSymbol> symbols;
  std::span<const std::uint8_t> claimed;
  const StaffGeometry& geometry;
  std::span<const float> bar_xs;
  std::span<const ChordEvent> events;
  std::span<const ChordEvent> small_chords;  // the cue-sized chords taken out
  std::span<const OttavaLine* const> ottava_lines;
  float typical_head_height = 0;
  bool short_beamed_stems = false;
  bool read_partials = false;
  bool voice_option = false;
};

void mark_leftovers(const LeftoverInput& in, std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
