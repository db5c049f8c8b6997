#pragma once
// The eraser on one page: every frame it acts on the page, the first mark
// under the pointer that it may act on is erased, or, for a room's host and
// another author's mark, queued for the owner-erase prompt.

#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::tools {

// True when a mark was erased.
bool eraser_step(app::AppState& state, const CanvasContext& canvas);
// Drops every reference to a deleted record by its id.
void forget_markup_refs(app::AppState& state, const core::MarkupKind& target);

}  // namespace tolvarine::client::tools
