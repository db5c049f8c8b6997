#pragma once
// A masking tape made safe to draw outside the board (the exported PDF).

#include "tolvarine/core/records/page.hpp"

namespace tolvarine::core {

// The tape as a drawing of it outside the board takes it: each corner's
// coordinates held to 0..1 (one that is not a finite number is 0), a flash
// only of 1000, 2000 or 3000 ms (any other is none); the rest as it is.
MaskingTapeData sanitize_masking_tape(const MaskingTapeData& tape);

}  // namespace tolvarine::core
