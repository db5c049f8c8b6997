#pragma once
// The notation toolbar: a floating column of the bar's symbols with a grip,
// an add button that opens the picker and a close button. A click on a slot
// arms its symbol for one stamp; the badge of a hovered slot takes it off;
// a slot dragged onto another moves there. The bar docks beside the tool
// rail (below the settings panel when it overlaps that spot) or stays where
// its grip dropped it.

#include <cstddef>
#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// What the bar's content reported in one frame.
struct NotationToolbarOutcome {
  std::optional<std::pair<std::size_t, std::size_t>> reorder;  // from, to
  std::optional<toolkit::Point> grip_drag;
  bool grip_drag_stopped = false;
  bool grip_double_clicked = false;
  bool add_toggled = false;
  bool close_clicked = false;
  std::optional<core::NotationSymbol> clicked;
  std::optional<core::NotationSymbol> removed;
};

// The bar's column: the grip, the slots, a separator, the add button while
// the bar has room, the close button.
NotationToolbarOutcome notation_toolbar_body(app::AppState& state, toolkit::Context& context);

// The picker's header: "Add a notation", then how many of the nine the bar
// holds ("3 of 9").
void notation_picker_header(toolkit::Context& context, std::size_t count);

// Places and shows the bar and the picker and applies what they report;
// `available` is the board's area. Not shown while hidden, in full screen
// or while editing is locked (the picker then closes).
void run_notation_toolbar(app::AppState& state, toolkit::Context& context, base::Rect available);

// The bar's keys, before the board reads input (not while editing is
// locked, a dialog is up or a text field has the keyboard): Esc gives the
// tool back from an armed symbol; the digits 1 to 9 without modifiers arm
// the bar's slots while it is shown.
void notation_toolbar_keys(app::AppState& state, toolkit::Context& context, bool modal_open);

}  // namespace tolvarine::client::chrome
