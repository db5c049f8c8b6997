#pragma once
// A press on the page that may become a drag: it takes up an inserted note
// or rest under the pointer, or chooses the read note there, and starts the
// drag that moves what it took up and down by staff steps.

#include <cstdint>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

// Clears the drag; the printed view and a waiting slur tool take the press
// first. Otherwise an inserted note under the point (drafted, then stored)
// is grabbed, or, while no notes are being placed, the note under the point
// is chosen as a tap chooses it. The drag starts only over a known staff.
void press_on_page(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x, float y);

}  // namespace tolvarine::core
