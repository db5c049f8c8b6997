#pragma once
// The notation picker over the page: the palette opened by the notation
// tool at a point, for a new stamp there or for a stored stamp whose symbol
// it changes. It closes on a choice, a click outside it, its close cross or
// Escape; the click that opened it does not close it.

#include <optional>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/overlays/page_overlays.hpp"
#include "tolvarine/client/records/stamp_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/notation_palette.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::overlays {

struct NotationPickerOutcome {
  std::optional<core::NotationSymbol> chosen;  // at most one a frame
  bool close_requested = false;                // the close cross was clicked
  base::Rect frame;
  std::vector<records::NotationPaletteCell> cells;
};

// Shows the picker's area (its own id, in front, not movable) at the
// layout's panel: the title "Notation" and a close cross above the
// palette, whose cell of `current` is outlined.
NotationPickerOutcome show_notation_picker(toolkit::Context& context, const core::PaletteLayout& layout,
                                           std::optional<core::NotationSymbol> current);

// The picker's part of the page overlays; true when it wrote a stamp.
bool notation_picker_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
