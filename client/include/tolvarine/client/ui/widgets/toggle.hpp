#pragma once
// The create-room dialog's small toggle chip, which the chord builder's
// accidental row shares.

#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// A chip with the label at 15 points in the current theme's choice-chip
// colours (accent when selected, a quiet surface with muted text when not),
// drawn at opacity 0x66 in a disabled area, where it takes no input.
ui::Response create_room_toggle(toolkit::Context& context, std::string_view label, bool selected);

}  // namespace tolvarine::client::ui
