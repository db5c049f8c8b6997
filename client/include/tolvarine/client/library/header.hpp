#pragma once
// The library header's menus: "Import / Export" and the library switcher
// with its "New library…" form.

#include <functional>
#include <vector>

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

// One item of the header's row: its width and height, the space before it
// and what draws it at the cursor.
struct HeaderItem {
  float width = 0, height = 0, gap = 8;
  std::function<void()> draw;
};
// Where the header's row may go: the line's left and right edges, its top,
// where the title line's text ends, and the top of the line below it.
struct HeaderPlace {
  float left = 0, right = 0, top = 0, after_title = 0, next_line = 0;
};

void transfer_menu(toolkit::Context& context, ActionSlot& slot);
float transfer_menu_width();
// The "New library…" form while it is open (its field, "Create" and
// "Cancel"), then the library switcher, as items of the header's row in the
// order they stand on screen.
void switcher_items(toolkit::Context& context, LibraryState& library, ActionSlot& slot, std::vector<HeaderItem>& items);

}  // namespace tolvarine::client::library
