#pragma once
// Heights of the page's beams at a stem, for counting the beams a stem
// carries. Page points, y down.

#include <optional>
#include <vector>

#include "notation/staff_input.hpp"

namespace tolvarine::score_reader {

// In beam order, the height at the stem of every beam whose x range, widened
// by 0.5 on both sides, holds the stem, that lies within 2.5 e of the
// examined beam's height and within the stem's extent widened by 0.6 e.
std::vector<float> beam_heights_at_stem(const std::vector<BeamLine>& beams, float stem_x, float stem_top,
                                        float stem_bottom, float examined_height, float e);
// The same for one beam: its height at the stem, none when it is not counted.
std::optional<float> beam_height_at_stem(const BeamLine& beam, float stem_x, float stem_top, float stem_bottom,
                                         float examined_height, float e);

}  // namespace tolvarine::score_reader
