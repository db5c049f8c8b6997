#pragma once
// The passage audition among the experimental features of the Preferences
// window: its switch (off, the tool is put down) and the note names it shows.

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audition {

void preferences_row(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext& row);

}  // namespace tolvarine::client::audition
