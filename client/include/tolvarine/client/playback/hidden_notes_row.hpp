#pragma once
// The masking tape page's row for the bars under a tape.

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

// "Play hidden" (or "Stop" while the tape's notes play), the notes limit and
// the instrument, for the tape `row.item` whose hidden notes can be told;
// the choices are stored and saved when they differ.
void hidden_notes_row(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext& row);

}  // namespace tolvarine::client::playback
