#pragma once
// Deleting the selected annotation, and what a change of the active tool
// does to the rest of the state.

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// Deletes the selected annotation when this user may; true when the document
// changed. Every piece of state that names the record forgets it.
bool delete_selection(app::AppState& state);

// Runs every frame: remembers the active tool in its toolbar groups and, when
// the tool changed since the last call, drops what the previous tool left.
void commit_overlay_editors(app::AppState& state);

}  // namespace tolvarine::client::tools
