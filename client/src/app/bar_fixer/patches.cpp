/*
 * Keeps score patches in step between the markup document and the typed map beside it, and raises
 * a paint flag after a write or removal. Reading goes to the document, not the map. The markup
 * document must exist before a patch is written, removed or listed.
 */
#include "tolvarine/client/app/bar_fixer/patches.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/markup/doc/score_patches.hpp"

namespace tolvarine::client::app {

void write_score_patch(AppState& state, const core::ScorePatch& patch) {
  core::store_score_patch(*state.document.markup_doc, patch);
  state.document.markup.score_patches.insert_or_assign(patch.patch_id, patch);
  state.paint.score_patches_changed = true;
}

void remove_score_patch(AppState& state, std::string_view patch_id) {
  core::erase_score_patch(*state.document.markup_doc, patch_id);
  state.document.markup.score_patches.erase(std::string(patch_id));
  state.paint.score_patches_changed = true;
}

std::vector<core::ScorePatch> score_patches_of_document(AppState& state) {
  return core::stored_score_patches(*state.document.markup_doc);
}

std::string new_patch_id() { return core::new_patch_id(); }

}  // namespace tolvarine::client::app
