#pragma once
// The open document's score patches: written and removed in the markup
// document with the decoded copy and the painter's changed flag kept in step,
// and read back in id order.

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::paint {

// Stores the patch under its patch_id (replacing what the key held), then
// keeps a copy in the document's decoded patches and raises the flag.
void write_score_patch(app::AppState& state, const core::ScorePatch& patch);
// Removes the key from the document and the decoded patches and raises the
// flag, also for an id that is not stored.
void remove_score_patch(app::AppState& state, std::string_view patch_id);
// Every stored patch that decodes, sorted by patch_id.
std::vector<core::ScorePatch> score_patches_of_document(app::AppState& state);
// "patch-" and a fresh version-7 UUID.
std::string new_patch_id();

}  // namespace tolvarine::client::paint
