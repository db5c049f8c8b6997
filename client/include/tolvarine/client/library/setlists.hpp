#pragma once
// The library's Setlists mode: the new-setlist row, the list of setlists
// with their lengths, and the chosen setlist's items with their moves; and
// the host of the bar shown above the score while a setlist plays.

#include <optional>
#include <string>

#include "tolvarine/client/board/setlist_bar.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

enum class IconAction : std::uint8_t { Up, Down, Remove };
bool icon_action_button(toolkit::Context& context, IconAction kind, std::string_view tooltip);

void new_setlist_row(toolkit::Context& context, std::string& new_setlist_name, ActionSlot& slot);
void setlists_view(toolkit::Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot);

// "Recital · 2 of 5" and the neighbours' titles, in the theme's colours.
board::SetlistBarInputs setlist_bar_inputs(const core::library::PlayQueue& queue, core::AppTheme theme);
// The bar's opaque fill: the accent's tint over the theme's card surface.
toolkit::Color setlist_bar_fill(core::AppTheme theme);
// While a setlist plays and no room is joined: the bar above the score,
// and what it asks done.
bool show_setlist_bar(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
