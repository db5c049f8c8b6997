/*
 * Bundles a document's markup, its undo history and its access mode for the undo and redo in core.
 */
#include "tolvarine/client/app/undo.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::app {

// Dereferences markup_doc, so a caller must check it first, as markup_undo_redo does.
core::MarkupRefs markup_refs(DocumentRecord& d) {
  core::MarkupRefs refs{*d.markup_doc, d.markup_undo.get(), d.markup};
  if (const auto* room = std::get_if<RoomDocument>(&d.source)) {
    refs.mode = core::DocumentMode::Room;
    refs.is_room_host = room->role == 1;
  } else if (!is_local(d)) {
    refs.mode = core::DocumentMode::None;
  }
  return refs;
}

bool markup_undo_redo(DocumentRecord& d, bool undo) {
  if (!d.markup_doc) return false;
  return core::undo_redo_markup(markup_refs(d), undo);
}

}  // namespace tolvarine::client::app
