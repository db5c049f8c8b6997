#pragma once
// The round "Remove" button of the bar card's rows: a faint disc that grows
// stronger under the pointer, a ring and a bar across its middle.

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {

// 20 by 20 at the cursor, its rectangle kept under "Remove"; inside a
// disabled scope it takes no clicks.
ui::Response remove_button(toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
