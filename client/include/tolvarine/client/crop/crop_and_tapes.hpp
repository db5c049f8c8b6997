#pragma once
// The document crop the crop dialog confirms, and whether the document has
// masking tape (how opaque one is right now: tape_alpha.hpp).

#include "tolvarine/core/records/page.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::crop {

// Who may change the document crop: the user of a local document or the
// host of a joined room.
bool may_change_document(const app::AppState& state);
// Stores the sanitised crop as one undo step of its own; true when the
// stored crop changed. Only who may change the crop may do it.
bool apply_document(app::AppState& state, const core::DocumentCrop& crop);

bool has_masking_tapes(app::AppState& state);

}  // namespace tolvarine::client::crop
