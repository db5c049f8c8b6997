#pragma once
// One step of the markup document's undo history, as the menus, the rail and
// the keyboard ask for it.

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::app {
struct DocumentRecord;
}

namespace tolvarine::client::app {

// The open document's markup as the undo steps and item updates take it:
// its document (which must exist), undo manager and markup state, and who
// the user is (a local document's, a room's host or member).
core::MarkupRefs markup_refs(DocumentRecord& d);

// Undoes (or redoes) one step and rereads the marks; true when a step was
// applied. A room guest's step never changes the document crop: a crop the
// step changed is put back, outside the history.
bool markup_undo_redo(DocumentRecord& d, bool undo);

}  // namespace tolvarine::client::app
