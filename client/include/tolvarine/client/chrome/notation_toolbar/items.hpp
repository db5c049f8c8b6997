#pragma once
// The notation toolbar's model: its list of at most nine distinct symbols,
// adding and taking off a symbol (remembered in the settings file), and
// arming a symbol for one stamp: the notation tool takes over until the
// stamp, and the tool from before the first arming comes back.

#include <cstddef>
#include <string>
#include <vector>

#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

using NotationItems = std::vector<core::NotationSymbol>;

// The keys joined by ",".
std::string notation_toolbar_items_text(const NotationItems& items);
// Refused when the bar is full or holds the symbol.
bool push_notation_toolbar_item(NotationItems& items, core::NotationSymbol symbol);
bool remove_notation_toolbar_item(NotationItems& items, core::NotationSymbol symbol);
// The symbol at `from` ends up at `to`; false for the same index or one
// outside the list.
bool move_notation_toolbar_item(NotationItems& items, std::size_t from, std::size_t to);
bool notation_toolbar_contains(const NotationItems& items, core::NotationSymbol symbol);

// Takes the symbol off the bar (disarming it when armed) or puts it on;
// a change is remembered and saved.
void toggle_notation_toolbar_item(app::AppState& state, core::NotationSymbol symbol);
// Stores the bar's list in the settings and saves.
void remember_notation_toolbar_items(app::AppState& state);

// The symbol armed for one stamp, if any.
std::optional<core::NotationSymbol> armed_notation(const app::AppState& state);
// Arms a symbol (not while editing is locked): the notation tool becomes
// current, the palette closes and the last placed item is let go.
void arm_notation(app::AppState& state, core::NotationSymbol symbol);
// Gives the tool from before the arming back.
void disarm_notation(app::AppState& state);

}  // namespace tolvarine::client::chrome
