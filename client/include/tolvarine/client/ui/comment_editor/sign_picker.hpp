#pragma once
// The comment sign picker below the editor's field: six sign cells in rows
// of three and, for caution and stop, the anti-rush alarm block.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"

namespace tolvarine::client::ui {

// True when a chip was clicked (the chosen one too) or the choice changed.
bool comment_sign_picker(toolkit::Context& context, ui::CommentSignChoice& choice);

// (available width - 8) / 3, rounded down.
float sign_cell_width(float available);

}  // namespace tolvarine::client::ui
