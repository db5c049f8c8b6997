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

void library_transfer_menu(toolkit::Context& context, ActionSlot& slot);
void library_switcher(toolkit::Context& context, LibraryState& library, ActionSlot& slot);

}  // namespace tolvarine::client::library
