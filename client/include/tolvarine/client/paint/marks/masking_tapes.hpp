#pragma once
// One masking tape on the screen.

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::paint {

class PaintPass;

// Draws a tape whose rectangle `rect` is given in page points, with page
// point (0, 0) at `origin`: `cover` is how opaque it is (0 to 1), `peel` the
// share of it already lifted from the left, `corner_tab` the hover mark.
void paint_masking_tape(PaintPass& pass, base::Point origin, core::TapeStyle style, base::Rect rect, float cover,
                        float peel, bool corner_tab, float zoom);

}  // namespace tolvarine::client::paint
