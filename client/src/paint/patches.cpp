/*
 * Keeps score patches in step in two places, the markup document and the map held in memory, and
 * raises a flag after each change that the page painter turns into a changed canvas. Writing,
 * removing and listing need an open document, as its pointer is dereferenced unchecked.
 */
#include "tolvarine/client/paint/patches.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/core/markup/doc/score_patches.hpp"

namespace tolvarine::client::paint {

void write_score_patch(app::AppState& state, const core::ScorePatch& patch) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  core::store_score_patch(*document.markup_doc, patch);
  // A patch with a known id replaces the earlier one.
  document.markup.score_patches.insert_or_assign(patch.patch_id, patch);
  app::record_of<records::PaintState>(state).score_patches_changed = true;
}

void remove_score_patch(app::AppState& state, std::string_view patch_id) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  core::erase_score_patch(*document.markup_doc, patch_id);
  document.markup.score_patches.erase(std::string(patch_id));
  app::record_of<records::PaintState>(state).score_patches_changed = true;
}

// Reads the document itself, not the map in memory.
std::vector<core::ScorePatch> score_patches_of_document(app::AppState& state) {
  return core::stored_score_patches(*app::record_of<app::DocumentRecord>(state).markup_doc);
}

std::string new_patch_id() { return core::new_patch_id(); }

}  // namespace tolvarine::client::paint
