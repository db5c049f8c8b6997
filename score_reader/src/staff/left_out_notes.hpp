#pragma once
// The heads a partial reading misses, timed from the partial notes around
// them: a head beside a partial note shares its time, one between notes
// fills the gap, and a grace-sized head takes a thirty-second just before
// the note it precedes (or after the last one).

#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct LeftOutCandidate {
  PagePoint head;
  std::uint8_t midi = 0;
  bool small = false;  // grace-sized
};

// `dt` is the horizontal reach (0.75 space over scale_x).
std::vector<LeftOutNote> time_left_out_notes(std::span<const LeftOutCandidate> candidates, const MeasureMusic& partial,
                                             Frac expected, float dt);

}  // namespace tolvarine::score_reader
