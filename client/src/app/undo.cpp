#include "tolvarine/client/app/undo.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::app {

bool markup_undo_redo(DocumentRecord& d, bool undo) {
  if (!d.markup_doc || !d.markup_undo) return false;
  const auto* room = std::get_if<RoomDocument>(&d.source);
  const bool guest = room && room->role != 1;
  const core::DocumentCrop before = core::current_document_crop(*d.markup_doc);
  if (!(undo ? d.markup_undo->undo() : d.markup_undo->redo())) return false;
  if (guest && !(core::current_document_crop(*d.markup_doc) == before)) {
    // Written with an origin of its own, so the history does not take it.
    auto map = d.markup_doc->get_or_create_map(core::markup_maps::document_crop);
    auto txn = d.markup_doc->write(std::string("crop_kept"));
    (void)map.insert(txn, core::kCropKey, crdt::Value::bytes(core::to_record_bytes(before)));
  }
  d.markup = core::read_markup_doc(*d.markup_doc);
  return true;
}

}  // namespace tolvarine::client::app
