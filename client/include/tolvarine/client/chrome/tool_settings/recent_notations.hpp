#pragma once
// The notation tool's Recent row: a small button for each recently stamped
// symbol; clicking one holds it, so that every click on the score stamps it
// without the palette, until it is clicked again.

#include <optional>
#include <span>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The symbols of notation_recent; Staccato, Natural, Sharp and Flat when it
// names none.
std::vector<core::NotationSymbol> recent_notations(const app::AppState& state);

// Lays the buttons out in a row (26 by 26 points each, registered as
// "notation_tool:recent:" and the symbol's name); the symbol whose button
// was clicked this frame (the last one when several were).
std::optional<core::NotationSymbol> recent_notation_row(toolkit::Context& context,
                                                        std::span<const core::NotationSymbol> symbols,
                                                        std::optional<core::NotationSymbol> held);

// What a click on the row does: the held symbol is let go; another is held
// instead (not while editing is locked) and the open notation palette closes.
void apply_recent_notation_choice(app::AppState& state, core::NotationSymbol symbol);

}  // namespace tolvarine::client::chrome
