#pragma once
// Buttons of the bar card's rows: the round "Remove" (a faint disc that
// grows stronger under the pointer, a ring and a bar across its middle) and
// the "Erase" pill with the eraser in the warning colour.

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {

// 20 by 20 at the cursor, its rectangle kept under "Remove"; inside a
// disabled scope it takes no clicks.
ui::Response remove_button(toolkit::Context& context);

// A repair tool button with the rail's eraser, its rectangle kept under
// "Erase".
ui::Response erase_button(toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
