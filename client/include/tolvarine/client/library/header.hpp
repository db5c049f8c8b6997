#pragma once
// The library header's menus: "Import / Export" and the library switcher
// with its "New library…" form.

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::library {

// The value of the switcher's "New library…" entry: no library id starts
// with U+0000.
inline constexpr std::string_view kNewLibraryValue{"\0new", 4};

// The next item of a row `gap` after the last (the style's spacing when
// negative), or at the start of the next line when the rest of this one is
// shorter than its `width`.
void next_in_row(float width, float gap = -1);

void library_transfer_menu(toolkit::Context& context, ActionSlot& slot);
float library_transfer_menu_width();
// Goes beside the item before it, or under it where the line is too short;
// so does each item of its "New library…" form.
void library_switcher(toolkit::Context& context, LibraryState& library, ActionSlot& slot);

}  // namespace tolvarine::client::library
