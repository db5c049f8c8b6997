/*
 * Changes the document's crop where the user may do so, and tells whether masking tapes exist.
 * Both work on the shared markup document through transactions, and the crop is written as an undo
 * step of its own.
 */
#include "tolvarine/client/crop/crop_and_tapes.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

namespace tolvarine::client::crop {

bool may_change_document(const app::AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  const auto* room = std::get_if<app::RoomDocument>(&document.source);
  // A local document may be changed freely; in a room the role must be 1.
  return app::is_local(document) || (room && room->role == 1);
}

// Returns true only when a new crop was written. A missing right or an unchanged crop gives false
// and leaves the undo history alone.
bool apply_document(app::AppState& state, const core::DocumentCrop& crop) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!may_change_document(state)) return false;
  core::DocumentCrop wanted = core::sanitize_document_crop(crop);
  // The edges as a later read gives them back, so that confirming the same
  // crop again compares equal.
  core::CropRect edges = core::sanitize_crop_rect({wanted.left, wanted.top, wanted.right, wanted.bottom});
  wanted = {edges.left, edges.top, edges.right, edges.bottom, wanted.rotation_degrees};
  core::DocumentCrop stored = [&] {
    // The read transaction ends with the lambda, before the write begins. A document without a
    // stored crop counts as full page, so confirming a full page there writes nothing.
    auto txn = d.markup_doc->read();
    return core::read_document_crop(txn).value_or(core::kFullPageCrop);
  }();
  if (stored == wanted) return false;
  auto map = d.markup_doc->get_or_create_map(core::markup_maps::document_crop);
  // Stopping the capture before and after the write keeps the undo manager from merging the crop
  // with neighbouring edits.
  d.markup_undo->stop_capturing();
  {
    auto txn = d.markup_doc->write();
    (void)map.insert(txn, core::kCropKey, crdt::Value::bytes(core::to_record_bytes(wanted)));
  }
  d.markup_undo->stop_capturing();
  return true;
}

bool has_masking_tapes(app::AppState& state) {
  auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
  auto map = txn.find_map(core::markup_maps::masks);
  // A map that was never created and an empty one both mean there are no tapes.
  return map && map->length(txn) > 0;
}

}  // namespace tolvarine::client::crop
